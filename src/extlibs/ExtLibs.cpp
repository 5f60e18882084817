#include "extlibs/ExtLibs.h"

namespace extlibs {

void Preload(lua_State* L, const char* name, lua_CFunction open) {
  luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
  lua_pushcfunction(L, open);
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
}

}  // namespace extlibs

extern "C" int luaopen_extlibs(lua_State* L) {
  static const luaL_Reg kModules[] = {
      {"lpeg", luaopen_lpeg},       {"zlib", luaopen_zlib},
      {"socket.core", luaopen_socket_core}, {"rapidjson", luaopen_rapidjson},
      {"pb", luaopen_pb},           {"i64lib", luaopen_i64lib},
      {"pb.buffer", luaopen_pb_buffer}, {"pb.slice", luaopen_pb_slice},
      {"pb.conv", luaopen_pb_conv}, {"pb.io", luaopen_pb_io},
  };
  for (const luaL_Reg& m : kModules) extlibs::Preload(L, m.name, m.func);
  return 0;
}
