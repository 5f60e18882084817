#pragma once
// Runs the C++ body of a Lua C function so that no exception crosses a Lua
// frame: the exception is caught, its message pushed, the body's locals are
// gone, and only then is the Lua error raised.

#include <exception>
#include <lua.hpp>
#include <string>

#include "platform/Log.h"

namespace extlibs {

template <class Body>
int Guarded(lua_State* L, Body&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    lua_pushstring(L, e.what());
  } catch (...) {
    lua_pushliteral(L, "unexpected native error");
  }
  return lua_error(L);
}

// Bad input: logs the message and gives the script nil and the message.
inline int Failure(lua_State* L, const std::string& message) {
  platform::Debug::LogError(message);
  lua_pushnil(L);
  lua_pushlstring(L, message.data(), message.size());
  return 2;
}

}  // namespace extlibs
