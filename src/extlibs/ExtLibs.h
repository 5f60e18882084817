#pragma once
// Entry points of the native Lua extension set. Every one is a plain Lua C
// function: Lua is built as C, so nothing here lets a C++ exception through.

#include <lua.hpp>

extern "C" {
// Registers every module below in package.preload (opened on first require).
int luaopen_extlibs(lua_State* L);

int luaopen_rapidjson(lua_State* L);
int luaopen_pb(lua_State* L);
int luaopen_pb_buffer(lua_State* L);
int luaopen_pb_slice(lua_State* L);
int luaopen_pb_conv(lua_State* L);
int luaopen_pb_io(lua_State* L);
int luaopen_i64lib(lua_State* L);

// From Debian's static LPeg, lua-zlib and LuaSocket libraries.
int luaopen_lpeg(lua_State* L);
int luaopen_zlib(lua_State* L);
int luaopen_socket_core(lua_State* L);
}

namespace extlibs {

// package.preload[name] = open, so require finds the module ahead of any
// other searcher and opens it once.
void Preload(lua_State* L, const char* name, lua_CFunction open);

}  // namespace extlibs
