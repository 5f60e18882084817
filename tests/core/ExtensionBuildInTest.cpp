#include <gtest/gtest.h>

#include <string>

#include "core/ExtensionBuildIn.h"
#include "extlibs/ExtLibs.h"

namespace {

struct State {
  State() : L(luaL_newstate()) { luaL_openlibs(L); }
  ~State() { lua_close(L); }
  // "" on success, else the error.
  std::string Run(const char* code) {
    if (luaL_dostring(L, code) == LUA_OK) return "";
    std::string err = lua_tostring(L, -1);
    lua_pop(L, 1);
    return err;
  }
  lua_CFunction Preloaded(const char* name) {
    lua_getfield(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    lua_getfield(L, -1, name);
    lua_CFunction f = lua_tocfunction(L, -1);
    lua_pop(L, 2);
    return f;
  }
  lua_State* L;
};

TEST(ExtensionBuildIn, AddExtMakesTheWholeSetRequirable) {
  State s;
  ExtensionBuildIn::AddExt(s.L);
  EXPECT_EQ(s.Run(R"(
    for _, name in ipairs {"lpeg", "zlib", "socket.core", "rapidjson", "pb", "i64lib"} do
      assert(package.loaded[name] == nil, name .. " opened eagerly")
      assert(type(require(name)) == "table", name)
    end
    assert(require("rapidjson").decode("[1]")[1] == 1)
  )"), "");
}

TEST(ExtensionBuildIn, AddRegistersThreeModulesOpenedOnFirstRequire) {
  State s;
  ExtensionBuildIn::Add(s.L);
  EXPECT_EQ(s.Preloaded("rapidjson"), &luaopen_rapidjson);
  EXPECT_EQ(s.Preloaded("lpeg"), &luaopen_lpeg);
  EXPECT_EQ(s.Preloaded("pb"), &luaopen_pb);
  EXPECT_EQ(s.Preloaded("zlib"), nullptr);
  EXPECT_EQ(s.Preloaded("i64lib"), nullptr);
  // Count the openings through a wrapper around each registered entry point.
  EXPECT_EQ(s.Run(R"(
    local opened = {}
    for _, name in ipairs {"rapidjson", "lpeg", "pb"} do
      local open = package.preload[name]
      package.preload[name] = function(...)
        opened[name] = (opened[name] or 0) + 1
        return open(...)
      end
      assert(package.loaded[name] == nil, name .. " opened eagerly")
    end
    for _ = 1, 3 do
      for _, name in ipairs {"rapidjson", "lpeg", "pb"} do require(name) end
    end
    for _, name in ipairs {"rapidjson", "lpeg", "pb"} do
      assert(opened[name] == 1, name .. " opened " .. tostring(opened[name]) .. " times")
    end
    package.path, package.cpath = "", ""
    assert(not pcall(require, "zlib"), "zlib is not part of Add")
  )"), "");
}

}  // namespace
