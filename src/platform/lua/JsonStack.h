#pragma once
// JSON values (nlohmann ordered_json) as results to Lua, in the shape the
// "rapidjson" module decodes: objects and arrays become tables whose
// metatable carries "__jsontype" ("object" or "array", so that encoding one
// again keeps an empty object an object), and null is the light userdata
// NULL (rapidjson.null), so arrays keep their length and objects their keys.
// Include it only where JSON values are returned to scripts.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/lua/Stack.h"

namespace platform::lua {

namespace json_detail {
// Registry keys (addresses only) of the two shared marker metatables.
inline char kObjectMarker;
inline char kArrayMarker;
}  // namespace json_detail

template <>
struct Stack<nlohmann::ordered_json> {
  // Each level takes a C frame and Lua stack slots.
  static constexpr int kMaxDepth = 128;

  static void Push(lua_State* L, const nlohmann::ordered_json& v) { PushAt(L, v, 0); }

 private:
  static void PushAt(lua_State* L, const nlohmann::ordered_json& v, int depth) {
    using V = nlohmann::ordered_json::value_t;
    switch (v.type()) {
      case V::null:
      case V::discarded:
        lua_pushlightuserdata(L, nullptr);
        return;
      case V::boolean:
        lua_pushboolean(L, v.get<bool>());
        return;
      case V::number_integer:
        lua_pushinteger(L, static_cast<lua_Integer>(v.get<std::int64_t>()));
        return;
      case V::number_unsigned: {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<lua_Integer>::max()))
          lua_pushnumber(L, static_cast<lua_Number>(u));
        else
          lua_pushinteger(L, static_cast<lua_Integer>(u));
        return;
      }
      case V::number_float:
        lua_pushnumber(L, v.get<double>());
        return;
      case V::string: {
        const auto& s = v.get_ref<const std::string&>();
        lua_pushlstring(L, s.data(), s.size());
        return;
      }
      case V::binary: {
        const auto& b = v.get_binary();
        lua_pushlstring(L, reinterpret_cast<const char*>(b.data()), b.size());
        return;
      }
      case V::object:
      case V::array:
        break;
    }
    if (depth >= kMaxDepth) throw ScriptError("JSON value nested deeper than 128 levels");
    if (!lua_checkstack(L, 4)) throw ScriptError("out of Lua stack space for a JSON value");
    const bool array = v.is_array();
    const int n = static_cast<int>(std::min<size_t>(v.size(), std::numeric_limits<int>::max()));
    lua_createtable(L, array ? n : 0, array ? 0 : n);
    PushMarker(L, array);
    lua_setmetatable(L, -2);
    if (array) {
      lua_Integer k = 0;
      for (const auto& e : v) {
        PushAt(L, e, depth + 1);
        lua_rawseti(L, -2, ++k);
      }
    } else {
      for (const auto& [key, e] : v.items()) {
        lua_pushlstring(L, key.data(), key.size());
        PushAt(L, e, depth + 1);
        lua_rawset(L, -3);
      }
    }
  }

  // One marker metatable per kind and state, made on first use.
  static void PushMarker(lua_State* L, bool array) {
    const void* key = array ? &json_detail::kArrayMarker : &json_detail::kObjectMarker;
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, key) == LUA_TTABLE) return;
    lua_pop(L, 1);
    lua_createtable(L, 0, 1);
    lua_pushstring(L, array ? "array" : "object");
    lua_setfield(L, -2, "__jsontype");
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
  }
};

}  // namespace platform::lua
