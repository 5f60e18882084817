#include "core/ExtensionBuildIn.h"

#include "extlibs/ExtLibs.h"

void ExtensionBuildIn::AddExt(lua_State* L) { luaopen_extlibs(L); }

void ExtensionBuildIn::Add(lua_State* L) {
  extlibs::Preload(L, "rapidjson", luaopen_rapidjson);
  extlibs::Preload(L, "lpeg", luaopen_lpeg);
  extlibs::Preload(L, "pb", luaopen_pb);
}
