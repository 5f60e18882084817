// The "i64lib" Lua module: 64-bit helpers for scripts written for a Lua
// without native 64-bit integers. On Lua 5.4 every value is a plain integer;
// the helpers convert from and to text and numbers and compare, signed and
// unsigned. Any argument may be an integer, an integral float or a numeric
// string.

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "extlibs/ExtLibs.h"

namespace {

// Parses decimal (signed, or unsigned up to 2^64 - 1, which wraps) or 0x hex.
bool ParseInteger(const char* s, size_t len, lua_Integer& out) {
  if (len == 0 || std::strlen(s) != len) return false;
  const char* p = s;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  }
  unsigned char first = static_cast<unsigned char>(*p);
  if (base == 10 ? !std::isdigit(first) : !std::isxdigit(first)) return false;
  errno = 0;
  char* end = nullptr;
  uint64_t magnitude = std::strtoull(p, &end, base);
  if (errno == ERANGE || *end != '\0') return false;
  if (negative) {
    if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) return false;
    out = static_cast<lua_Integer>(0 - magnitude);
  } else {
    out = static_cast<lua_Integer>(magnitude);
  }
  return true;
}

// A float converts when it has an integral value in range.
bool ToInteger(lua_State* L, int idx, lua_Integer& out) {
  switch (lua_type(L, idx)) {
    case LUA_TNUMBER: {
      if (lua_isinteger(L, idx)) {
        out = lua_tointeger(L, idx);
        return true;
      }
      int isnum = 0;
      out = lua_tointegerx(L, idx, &isnum);
      return isnum != 0;
    }
    case LUA_TSTRING: {
      size_t len = 0;
      const char* s = lua_tolstring(L, idx, &len);
      return ParseInteger(s, len, out);
    }
    default:
      return false;
  }
}

lua_Integer Check(lua_State* L, int idx) {
  lua_Integer v = 0;
  if (!ToInteger(L, idx, v)) luaL_argerror(L, idx, "64-bit integer expected");
  return v;
}

int l_fromstring(lua_State* L) {
  size_t len = 0;
  const char* s = luaL_checklstring(L, 1, &len);
  lua_Integer v = 0;
  if (!ParseInteger(s, len, v)) {
    lua_pushnil(L);
    lua_pushfstring(L, "not a 64-bit integer: '%s'", s);
    return 2;
  }
  lua_pushinteger(L, v);
  return 1;
}

// Truncates toward zero; nil when the number lies outside the 64-bit range.
int l_fromnumber(lua_State* L) {
  lua_Number n = luaL_checknumber(L, 1);
  if (lua_isinteger(L, 1)) {
    lua_pushvalue(L, 1);
    return 1;
  }
  lua_Number t = std::trunc(n);
  if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) {
    lua_pushnil(L);
    lua_pushliteral(L, "number out of the 64-bit range");
    return 2;
  }
  lua_pushinteger(L, static_cast<lua_Integer>(t));
  return 1;
}

int Format(lua_State* L, const char* format) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, static_cast<uint64_t>(Check(L, 1)));
  lua_pushstring(L, buf);
  return 1;
}

int l_tostring(lua_State* L) { return Format(L, "%" PRId64); }
int l_utostring(lua_State* L) { return Format(L, "%" PRIu64); }
int l_tohex(lua_State* L) { return Format(L, "0x%016" PRIx64); }

int l_tonumber(lua_State* L) {
  lua_pushnumber(L, static_cast<lua_Number>(Check(L, 1)));
  return 1;
}

template <class T>
int Compare(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

int l_compare(lua_State* L) {
  lua_pushinteger(L, Compare(Check(L, 1), Check(L, 2)));
  return 1;
}

int l_ucompare(lua_State* L) {
  lua_pushinteger(L, Compare(static_cast<uint64_t>(Check(L, 1)), static_cast<uint64_t>(Check(L, 2))));
  return 1;
}

int l_eq(lua_State* L) {
  lua_pushboolean(L, Check(L, 1) == Check(L, 2));
  return 1;
}

int l_lt(lua_State* L) {
  lua_pushboolean(L, Check(L, 1) < Check(L, 2));
  return 1;
}

int l_le(lua_State* L) {
  lua_pushboolean(L, Check(L, 1) <= Check(L, 2));
  return 1;
}

}  // namespace

extern "C" int luaopen_i64lib(lua_State* L) {
  static const luaL_Reg kFuncs[] = {
      {"fromstring", l_fromstring}, {"fromnumber", l_fromnumber}, {"tostring", l_tostring},
      {"utostring", l_utostring},   {"tohex", l_tohex},           {"tonumber", l_tonumber},
      {"compare", l_compare},       {"ucompare", l_ucompare},     {"eq", l_eq},
      {"lt", l_lt},                 {"le", l_le},                 {nullptr, nullptr},
  };
  luaL_newlib(L, kFuncs);
  return 1;
}
