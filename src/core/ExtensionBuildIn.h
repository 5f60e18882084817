#pragma once
// Opens the native Lua extension libraries in a new environment.

struct lua_State;

class ExtensionBuildIn {
 public:
  // The whole extension set ("lpeg", "zlib", "socket.core", "rapidjson",
  // "pb", "i64lib") in package.preload; called for every new environment,
  // after the custom loader is added.
  static void AddExt(lua_State* L);

  // Registers "rapidjson", "lpeg" and "pb" only, each opened by its own entry
  // point on its first require.
  static void Add(lua_State* L);
};
