#include "platform/lua/LuaCore.h"

#include <cstring>
#include <string>

#include "platform/Log.h"
#include "platform/lua/LuaBind.h"

namespace platform::lua {

void EnvCore::QueueRelease(int ref) {
  if (ref == LUA_NOREF || ref == LUA_REFNIL) return;
  if (!alive.load(std::memory_order_acquire)) return;
  std::lock_guard lock(releaseMu);
  pendingRelease.push_back(ref);
}

bool CheckAlive(const std::shared_ptr<EnvCore>& core) {
  if (core && core->alive.load(std::memory_order_acquire)) return true;
  Debug::LogError(kDisposedMessage);
  return false;
}

int MessageHandler(lua_State* L) {
  const char* msg = lua_tostring(L, 1);
  if (!msg) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
      msg = lua_tostring(L, -1);
    } else {
      msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
  }
  luaL_traceback(L, L, msg, 1);
  return 1;
}

std::string PopCallError(lua_State* L, int top, std::string* traceback) {
  size_t n = 0;
  const char* s = lua_tolstring(L, -1, &n);
  std::string msg = s ? std::string(s, n) : std::string("(error object is not a string)");
  lua_settop(L, top);
  auto cut = msg.find("\nstack traceback:");
  if (cut != std::string::npos) {
    if (traceback) *traceback = msg.substr(cut + 1);
    msg.resize(cut);
  }
  return msg;
}

void ThrowCallError(lua_State* L, int top) {
  std::string tb;
  std::string msg = PopCallError(L, top, &tb);
  throw LuaError(std::move(msg), std::move(tb));
}

void ProtectedCall(lua_State* L, int nargs, int nresults) {
  int fn = lua_gettop(L) - nargs;
  lua_pushcfunction(L, MessageHandler);
  lua_insert(L, fn);
  if (lua_pcall(L, nargs, nresults, fn) != LUA_OK) ThrowCallError(L, fn - 1);
  lua_remove(L, fn);
}

namespace {

// (table, key) -> table[key]; runs inside a protected call.
int GetFn(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

bool HasMetatable(lua_State* L, int idx) {
  if (!lua_getmetatable(L, idx)) return false;
  lua_pop(L, 1);
  return true;
}

bool IsNaN(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TNUMBER || lua_isinteger(L, idx)) return false;
  lua_Number n = lua_tonumber(L, idx);
  return n != n;
}

// (table, key, value): table[key] = value; runs inside a protected call.
int SetFn(lua_State* L) {
  lua_settable(L, 1);
  return 0;
}

// (root, path) -> value at the dotted path, nil at the first non-table.
int PathGetFn(lua_State* L) {
  size_t len = 0;
  const char* p = lua_tolstring(L, 2, &len);
  const char* end = p + len;
  lua_pushvalue(L, 1);
  while (p <= end) {
    const char* dot = static_cast<const char*>(std::memchr(p, '.', static_cast<size_t>(end - p)));
    if (!dot) dot = end;
    int t = lua_type(L, -1);
    if (t != LUA_TTABLE && t != LUA_TUSERDATA) {
      lua_pushnil(L);
      return 1;
    }
    lua_pushlstring(L, p, static_cast<size_t>(dot - p));
    lua_gettable(L, -2);
    lua_remove(L, -2);
    p = dot + 1;
  }
  return 1;
}

// (root, path, value): sets the last segment, creating missing tables.
int PathSetFn(lua_State* L) {
  size_t len = 0;
  const char* p = lua_tolstring(L, 2, &len);
  const char* end = p + len;
  lua_pushvalue(L, 1);
  for (;;) {
    const char* dot = static_cast<const char*>(std::memchr(p, '.', static_cast<size_t>(end - p)));
    if (!dot) {
      lua_pushlstring(L, p, static_cast<size_t>(end - p));
      lua_pushvalue(L, 3);
      lua_settable(L, -3);
      return 0;
    }
    lua_pushlstring(L, p, static_cast<size_t>(dot - p));
    lua_pushvalue(L, -1);
    lua_gettable(L, -3);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushvalue(L, -2);
      lua_pushvalue(L, -2);
      lua_settable(L, -5);  // parent[key] = new table
    }
    lua_remove(L, -2);  // key
    lua_remove(L, -2);  // parent
    p = dot + 1;
  }
}

}  // namespace

bool GetProtected(lua_State* L) {
  int key = lua_gettop(L);
  int t = lua_type(L, key - 1);
  if (t != LUA_TTABLE && t != LUA_TUSERDATA) {
    lua_pop(L, 2);
    lua_pushnil(L);
    return false;
  }
  // A plain table cannot raise on a read: no call needed.
  if (t == LUA_TTABLE && !HasMetatable(L, key - 1)) {
    lua_rawget(L, key - 1);
    lua_remove(L, key - 1);
    return true;
  }
  lua_pushcfunction(L, GetFn);
  lua_insert(L, key - 1);  // fn, table, key
  if (lua_pcall(L, 2, 1, 0) != LUA_OK) {
    Debug::LogError(std::string("Lua table read failed: ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?"));
    lua_pop(L, 1);
    lua_pushnil(L);
    return false;
  }
  return true;
}

bool SetProtected(lua_State* L) {
  int value = lua_gettop(L);
  if (lua_type(L, value - 2) != LUA_TTABLE) {
    lua_pop(L, 3);
    return false;
  }
  // A plain table raises only on a nil or NaN key: write it directly.
  if (!HasMetatable(L, value - 2) && !lua_isnil(L, value - 1) && !IsNaN(L, value - 1)) {
    lua_rawset(L, value - 2);
    lua_pop(L, 1);
    return true;
  }
  lua_pushcfunction(L, SetFn);
  lua_insert(L, value - 2);  // fn, table, key, value
  if (lua_pcall(L, 3, 0, 0) != LUA_OK) {
    Debug::LogError(std::string("Lua table write failed: ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?"));
    lua_pop(L, 1);
    return false;
  }
  return true;
}

bool GetFieldProtected(lua_State* L, const char* name) {
  lua_pushvalue(L, -1);
  lua_pushstring(L, name);
  return GetProtected(L);
}

void PushPath(lua_State* L, int root, std::string_view path) {
  int top = lua_gettop(L);
  lua_pushcfunction(L, PathGetFn);
  lua_pushvalue(L, root);
  lua_pushlstring(L, path.data(), path.size());
  ProtectedCall(L, 2, 1);
  (void)top;
}

void SetPath(lua_State* L, int root, std::string_view path, int value) {
  lua_pushcfunction(L, PathSetFn);
  lua_pushvalue(L, root);
  lua_pushlstring(L, path.data(), path.size());
  lua_pushvalue(L, value);
  ProtectedCall(L, 3, 0);
}

}  // namespace platform::lua
