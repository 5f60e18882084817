#pragma once
// A bare Lua state with the standard libraries and the extension set, plus a
// few Lua helpers for the checks the snippets make.

#include <stdexcept>
#include <string>
#include <string_view>

#include "extlibs/ExtLibs.h"

namespace extlibs::test {

class LuaTestState {
 public:
  LuaTestState() : L(luaL_newstate()) {
    luaL_openlibs(L);
    luaopen_extlibs(L);
    // As in the host: no file-system searcher, so only preloaded modules load.
    lua_getglobal(L, "package");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "path");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "cpath");
    lua_pop(L, 1);
    std::string err = Run(kPrelude);
    if (!err.empty()) throw std::runtime_error(err);
  }
  ~LuaTestState() { lua_close(L); }
  LuaTestState(const LuaTestState&) = delete;
  LuaTestState& operator=(const LuaTestState&) = delete;

  // Runs a chunk; "" on success, else the error message.
  std::string Run(std::string_view code, std::string_view name = "=test") {
    int top = lua_gettop(L);
    std::string chunkName(name);
    std::string err;
    if (luaL_loadbuffer(L, code.data(), code.size(), chunkName.c_str()) != LUA_OK ||
        lua_pcall(L, 0, 0, 0) != LUA_OK) {
      const char* m = lua_tostring(L, -1);
      err = m != nullptr ? m : "(non-string error)";
    }
    lua_settop(L, top);
    return err;
  }

  void SetString(const char* global, std::string_view value) {
    lua_pushlstring(L, value.data(), value.size());
    lua_setglobal(L, global);
  }

  lua_State* const L;

 private:
  static constexpr std::string_view kPrelude = R"lua(
    function show(v, depth)
      depth = depth or 0
      if type(v) == "string" then return string.format("%q", v) end
      if type(v) ~= "table" or depth > 6 then
        return tostring(v) .. (math.type(v) == "float" and "(f)" or "")
      end
      local keys = {}
      for k in pairs(v) do keys[#keys + 1] = k end
      table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
      local parts = {}
      for _, k in ipairs(keys) do parts[#parts + 1] = tostring(k) .. "=" .. show(v[k], depth + 1) end
      return "{" .. table.concat(parts, ",") .. "}"
    end
    -- Deep equality; integers and floats differ (3 is not 3.0).
    function same(a, b)
      if type(a) ~= type(b) then return false end
      if type(a) == "number" then return math.type(a) == math.type(b) and a == b end
      if type(a) ~= "table" then return a == b end
      for k, v in pairs(a) do if not same(v, b[k]) then return false end end
      for k in pairs(b) do if a[k] == nil then return false end end
      return true
    end
    function expect(actual, expected, what)
      if not same(actual, expected) then
        error((what or "value") .. ": expected " .. show(expected) .. ", got " .. show(actual), 2)
      end
    end
  )lua";
};

}  // namespace extlibs::test
