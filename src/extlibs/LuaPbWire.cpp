#include "extlibs/LuaPbWire.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "extlibs/ExtLibs.h"
#include "extlibs/LuaGuard.h"
#include "platform/Files.h"

namespace extlibs::pbwire {
namespace {

constexpr const char* kBufferMt = "pb.Buffer";
constexpr const char* kSliceMt = "pb.Slice";
constexpr int kMaxLevels = 64;
constexpr int kMaxNesting = 64;

struct Buffer {
  std::string data;
};

// A read cursor over a Lua string kept alive as the userdata's uservalue.
struct Slice {
  struct Level {
    size_t pos, start, end;
  };
  const char* data = "";
  Level cur{0, 0, 0};
  Level stack[kMaxLevels];
  int depth = 0;
};

Buffer* ToBuffer(lua_State* L, int idx) { return static_cast<Buffer*>(luaL_testudata(L, idx, kBufferMt)); }
Slice* ToSlice(lua_State* L, int idx) { return static_cast<Slice*>(luaL_testudata(L, idx, kSliceMt)); }

// Growing a buffer may throw; the throw is turned into a Lua error once the
// catch block is left.
bool TryAppend(std::string& s, const char* p, size_t n) {
  try {
    s.append(p, n);
    return true;
  } catch (...) {
    return false;
  }
}

bool TryInsert(std::string& s, size_t at, const char* p, size_t n) {
  try {
    s.insert(at, p, n);
    return true;
  } catch (...) {
    return false;
  }
}

void Append(lua_State* L, std::string& s, const char* p, size_t n) {
  if (!TryAppend(s, p, n)) luaL_error(L, "pb.buffer: out of memory");
}

size_t EncodeVarint(char* buf, uint64_t v) {
  size_t n = 0;
  while (v >= 0x80) {
    buf[n++] = static_cast<char>(v | 0x80);
    v >>= 7;
  }
  buf[n++] = static_cast<char>(v);
  return n;
}

void AppendVarint(lua_State* L, std::string& s, uint64_t v) {
  char buf[10];
  Append(L, s, buf, EncodeVarint(buf, v));
}

template <class T>
void AppendFixed(lua_State* L, std::string& s, T v) {
  char buf[sizeof(T)];
  std::memcpy(buf, &v, sizeof(T));  // the wire is little-endian, as is the host
  Append(L, s, buf, sizeof(T));
}

// "#123", "#-5", "#0x7b" or a Lua number with an integer value.
lua_Integer ArgInteger(lua_State* L, int arg) {
  if (lua_type(L, arg) == LUA_TSTRING) {
    size_t n = 0;
    const char* s = lua_tolstring(L, arg, &n);
    if (n >= 2 && s[0] == '#') {
      size_t i = 1;
      bool neg = false;
      if (s[i] == '-' || s[i] == '+') neg = s[i++] == '-';
      int base = 10;
      if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
      }
      uint64_t v = 0;
      bool ok = i < n;
      for (; ok && i < n; ++i) {
        char c = s[i];
        int d = c >= '0' && c <= '9' ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
        ok = d >= 0;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d < 0 ? 0 : d);
      }
      if (ok) return static_cast<lua_Integer>(neg ? 0 - v : v);
    }
  }
  int isnum = 0;
  lua_Integer v = lua_tointegerx(L, arg, &isnum);
  if (!isnum) luaL_typeerror(L, arg, "integer");
  return v;
}

// Positions as string.sub takes them: 1-based, inclusive, negative from the end.
void Range(lua_State* L, int i, int j, size_t len, size_t& from, size_t& to) {
  lua_Integer a = luaL_optinteger(L, i, 1);
  lua_Integer b = luaL_optinteger(L, j, -1);
  auto n = static_cast<lua_Integer>(len);
  if (a < 0) a = std::max<lua_Integer>(n + a + 1, 1);
  if (a == 0) a = 1;
  if (b < 0) b = n + b + 1;
  if (b > n) b = n;
  if (a > b) {
    from = to = 0;
    return;
  }
  from = static_cast<size_t>(a - 1);
  to = static_cast<size_t>(b);
}

void PushHex(lua_State* L, const char* s, size_t n) {
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  static const char kDigits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) luaL_addchar(&b, ' ');
    auto c = static_cast<unsigned char>(s[i]);
    luaL_addchar(&b, kDigits[c >> 4]);
    luaL_addchar(&b, kDigits[c & 15]);
  }
  luaL_pushresult(&b);
}

// Bytes of a string, buffer or slice argument.
std::string_view CheckBytes(lua_State* L, int idx) {
  std::string_view v;
  if (ToView(L, idx, v)) return v;
  size_t n = 0;
  const char* s = luaL_checklstring(L, idx, &n);
  return {s, n};
}

// ---- pack ------------------------------------------------------------------

// b:pack(fmt, ...): each format letter takes the next argument.
void Pack(lua_State* L, Buffer& b, const char* fmt, int arg) {
  size_t opens[kMaxNesting];
  int depth = 0;
  std::string& s = b.data;
  for (const char* f = fmt; *f != '\0'; ++f) {
    switch (*f) {
      case 'v': AppendVarint(L, s, static_cast<uint64_t>(ArgInteger(L, arg++))); break;
      case 'd': AppendFixed(L, s, static_cast<uint32_t>(ArgInteger(L, arg++))); break;
      case 'q': AppendFixed(L, s, static_cast<uint64_t>(ArgInteger(L, arg++))); break;
      case 's': {
        std::string_view v = CheckBytes(L, arg++);
        AppendVarint(L, s, v.size());
        Append(L, s, v.data(), v.size());
        break;
      }
      case 'c': {
        std::string_view v = CheckBytes(L, arg++);
        Append(L, s, v.data(), v.size());
        break;
      }
      case 'b': AppendVarint(L, s, lua_toboolean(L, arg++) ? 1 : 0); break;
      case 'f': {
        auto v = static_cast<float>(luaL_checknumber(L, arg++));
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        AppendFixed(L, s, bits);
        break;
      }
      case 'F': {
        double v = luaL_checknumber(L, arg++);
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        AppendFixed(L, s, bits);
        break;
      }
      case 'i': AppendVarint(L, s, static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(ArgInteger(L, arg++))))); break;
      case 'j': {
        auto v = static_cast<int32_t>(ArgInteger(L, arg++));
        AppendVarint(L, s, (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31));
        break;
      }
      case 'u': AppendVarint(L, s, static_cast<uint32_t>(ArgInteger(L, arg++))); break;
      case 'x': case 'y': AppendFixed(L, s, static_cast<uint32_t>(ArgInteger(L, arg++))); break;
      case 'I': case 'U': AppendVarint(L, s, static_cast<uint64_t>(ArgInteger(L, arg++))); break;
      case 'J': {
        auto v = static_cast<int64_t>(ArgInteger(L, arg++));
        AppendVarint(L, s, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
        break;
      }
      case 'X': case 'Y': AppendFixed(L, s, static_cast<uint64_t>(ArgInteger(L, arg++))); break;
      case '(':
        if (depth == kMaxNesting) luaL_error(L, "pb.buffer: '(' nested too deep");
        opens[depth++] = s.size();
        break;
      case ')': {
        if (depth == 0) luaL_error(L, "pb.buffer: unbalanced ')' in format");
        size_t start = opens[--depth];
        char buf[10];
        size_t n = EncodeVarint(buf, s.size() - start);
        if (!TryInsert(s, start, buf, n)) luaL_error(L, "pb.buffer: out of memory");
        break;
      }
      case '#': {
        lua_Integer at = ArgInteger(L, arg++);
        if (at < 1 || static_cast<size_t>(at) > s.size() + 1) luaL_error(L, "pb.buffer: '#' offset out of range");
        size_t start = static_cast<size_t>(at - 1);
        char buf[10];
        size_t n = EncodeVarint(buf, s.size() - start);
        if (!TryInsert(s, start, buf, n)) luaL_error(L, "pb.buffer: out of memory");
        break;
      }
      case ' ': break;
      default: luaL_error(L, "pb.buffer: invalid format character '%c'", *f);
    }
  }
  if (depth != 0) luaL_error(L, "pb.buffer: unbalanced '(' in format");
}

// ---- unpack ------------------------------------------------------------------

bool ReadVarint(const Slice& s, size_t& pos, uint64_t& v) {
  v = 0;
  for (int shift = 0; shift < 70 && pos < s.cur.end; shift += 7) {
    auto b = static_cast<uint8_t>(s.data[pos++]);
    if (shift < 64) v |= static_cast<uint64_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return true;
  }
  return false;
}

template <class T>
bool ReadFixed(const Slice& s, size_t& pos, T& v) {
  if (s.cur.end - pos < sizeof(T)) return false;
  std::memcpy(&v, s.data + pos, sizeof(T));
  pos += sizeof(T);
  return true;
}

// s:unpack(fmt, ...): values read from the current view; at the end of the
// view a value reads as nil and reading stops.
int Unpack(lua_State* L, Slice& s, const char* fmt, int arg) {
  int pushed = 0;
  for (const char* f = fmt; *f != '\0'; ++f) {
    luaL_checkstack(L, 2, "too many values");
    size_t pos = s.cur.pos;
    if (*f == '@') {
      lua_pushinteger(L, static_cast<lua_Integer>(pos - s.cur.start + 1));
      ++pushed;
      continue;
    }
    if (*f == '*' || *f == '+') {
      lua_Integer n = luaL_checkinteger(L, arg++);
      lua_Integer base = *f == '*' ? static_cast<lua_Integer>(s.cur.start) - 1 : static_cast<lua_Integer>(pos);
      lua_Integer to = base + n;
      if (to < static_cast<lua_Integer>(s.cur.start)) to = static_cast<lua_Integer>(s.cur.start);
      if (to > static_cast<lua_Integer>(s.cur.end)) to = static_cast<lua_Integer>(s.cur.end);
      s.cur.pos = static_cast<size_t>(to);
      continue;
    }
    if (*f == ' ') continue;
    if (std::strchr("vdqscbfFijuxyIJUXY", *f) == nullptr)
      luaL_error(L, "pb.slice: invalid format character '%c'", *f);
    if (pos >= s.cur.end && *f != 'c') {
      lua_pushnil(L);
      return pushed + 1;
    }
    bool ok = true;
    uint64_t v = 0;
    uint32_t v32 = 0;
    switch (*f) {
      case 'v': ok = ReadVarint(s, pos, v); lua_pushinteger(L, static_cast<lua_Integer>(v)); break;
      case 'b': ok = ReadVarint(s, pos, v); lua_pushboolean(L, v != 0); break;
      case 'i': ok = ReadVarint(s, pos, v); lua_pushinteger(L, static_cast<int32_t>(v)); break;
      case 'u': ok = ReadVarint(s, pos, v); lua_pushinteger(L, static_cast<uint32_t>(v)); break;
      case 'j': {
        ok = ReadVarint(s, pos, v);
        auto u = static_cast<uint32_t>(v);
        lua_pushinteger(L, static_cast<int32_t>((u >> 1) ^ (0u - (u & 1))));
        break;
      }
      case 'I': case 'U': ok = ReadVarint(s, pos, v); lua_pushinteger(L, static_cast<lua_Integer>(v)); break;
      case 'J':
        ok = ReadVarint(s, pos, v);
        lua_pushinteger(L, static_cast<lua_Integer>((v >> 1) ^ (0 - (v & 1))));
        break;
      case 'd': case 'x': ok = ReadFixed(s, pos, v32); lua_pushinteger(L, v32); break;
      case 'y': ok = ReadFixed(s, pos, v32); lua_pushinteger(L, static_cast<int32_t>(v32)); break;
      case 'f': {
        ok = ReadFixed(s, pos, v32);
        float fl;
        std::memcpy(&fl, &v32, sizeof fl);
        lua_pushnumber(L, fl);
        break;
      }
      case 'q': case 'X': case 'Y': ok = ReadFixed(s, pos, v); lua_pushinteger(L, static_cast<lua_Integer>(v)); break;
      case 'F': {
        ok = ReadFixed(s, pos, v);
        double d;
        std::memcpy(&d, &v, sizeof d);
        lua_pushnumber(L, d);
        break;
      }
      case 's': {
        ok = ReadVarint(s, pos, v) && v <= s.cur.end - pos;
        if (ok) {
          lua_pushlstring(L, s.data + pos, static_cast<size_t>(v));
          pos += static_cast<size_t>(v);
        } else {
          lua_pushnil(L);
        }
        break;
      }
      case 'c': {
        lua_Integer n = luaL_checkinteger(L, arg++);
        ok = n >= 0 && static_cast<uint64_t>(n) <= s.cur.end - pos;
        if (ok) {
          lua_pushlstring(L, s.data + pos, static_cast<size_t>(n));
          pos += static_cast<size_t>(n);
        } else {
          lua_pushnil(L);
        }
        break;
      }
      default: break;
    }
    if (!ok) luaL_error(L, "pb.slice: truncated value for format '%c' at offset %d", *f,
                        static_cast<int>(s.cur.pos - s.cur.start + 1));
    s.cur.pos = pos;
    ++pushed;
  }
  return pushed;
}

// ---- pb.buffer ---------------------------------------------------------------

Buffer* CheckBuffer(lua_State* L, int idx) { return static_cast<Buffer*>(luaL_checkudata(L, idx, kBufferMt)); }

void ResetBuffer(lua_State* L, Buffer& b, int from, int top) {
  b.data.clear();
  for (int i = from; i <= top; ++i) {
    std::string_view v = CheckBytes(L, i);
    Append(L, b.data, v.data(), v.size());
  }
}

int buf_new(lua_State* L) {
  int top = lua_gettop(L);
  void* mem = lua_newuserdatauv(L, sizeof(Buffer), 0);
  extlibs::Guarded(L, [&] {
    new (mem) Buffer();
    return 0;
  });
  luaL_setmetatable(L, kBufferMt);
  ResetBuffer(L, *static_cast<Buffer*>(mem), 1, top);
  return 1;
}

int buf_gc(lua_State* L) {
  CheckBuffer(L, 1)->~Buffer();
  return 0;
}

int buf_delete(lua_State* L) {
  Buffer* b = CheckBuffer(L, 1);
  b->data.clear();
  b->data.shrink_to_fit();
  return 0;
}

int buf_reset(lua_State* L) {
  Buffer* b = CheckBuffer(L, 1);
  ResetBuffer(L, *b, 2, lua_gettop(L));
  lua_settop(L, 1);
  return 1;
}

int buf_len(lua_State* L) {
  lua_pushinteger(L, static_cast<lua_Integer>(CheckBuffer(L, 1)->data.size()));
  return 1;
}

int buf_tostring(lua_State* L) {
  lua_pushfstring(L, "pb.Buffer: %p", lua_topointer(L, 1));
  return 1;
}

int buf_result(lua_State* L) {
  Buffer* b = CheckBuffer(L, 1);
  size_t from = 0, to = 0;
  Range(L, 2, 3, b->data.size(), from, to);
  lua_pushlstring(L, b->data.data() + from, to - from);
  return 1;
}

int buf_tohex(lua_State* L) {
  Buffer* b = CheckBuffer(L, 1);
  size_t from = 0, to = 0;
  Range(L, 2, 3, b->data.size(), from, to);
  PushHex(L, b->data.data() + from, to - from);
  return 1;
}

int buf_pack(lua_State* L) {
  Buffer* b = CheckBuffer(L, 1);
  const char* fmt = luaL_checkstring(L, 2);
  Pack(L, *b, fmt, 3);
  lua_settop(L, 1);
  return 1;
}

// ---- pb.slice ------------------------------------------------------------------

Slice* CheckSlice(lua_State* L, int idx) { return static_cast<Slice*>(luaL_checkudata(L, idx, kSliceMt)); }

// Points the slice at idx to the data at arg (with an optional range).
void ResetSlice(lua_State* L, int idx, int arg) {
  Slice* s = CheckSlice(L, idx);
  if (lua_isnoneornil(L, arg)) {
    lua_pushliteral(L, "");
  } else {
    std::string_view v = CheckBytes(L, arg);
    lua_pushlstring(L, v.data(), v.size());
  }
  size_t n = 0;
  const char* data = lua_tolstring(L, -1, &n);
  size_t from = 0, to = 0;
  Range(L, arg + 1, arg + 2, n, from, to);
  lua_setiuservalue(L, idx, 1);
  s->data = data;
  s->cur = {from, from, to};
  s->depth = 0;
}

int sl_new(lua_State* L) {
  lua_settop(L, 3);
  auto* s = static_cast<Slice*>(lua_newuserdatauv(L, sizeof(Slice), 1));
  new (s) Slice();
  luaL_setmetatable(L, kSliceMt);
  lua_insert(L, 1);
  ResetSlice(L, 1, 2);
  lua_settop(L, 1);
  return 1;
}

int sl_reset(lua_State* L) {
  lua_settop(L, 4);
  ResetSlice(L, 1, 2);
  lua_settop(L, 1);
  return 1;
}

int sl_delete(lua_State* L) {
  lua_settop(L, 1);
  ResetSlice(L, 1, 2);
  return 0;
}

int sl_len(lua_State* L) {
  Slice* s = CheckSlice(L, 1);
  lua_pushinteger(L, static_cast<lua_Integer>(s->cur.end - s->cur.pos));
  return 1;
}

int sl_tostring(lua_State* L) {
  lua_pushfstring(L, "pb.Slice: %p", lua_topointer(L, 1));
  return 1;
}

int sl_result(lua_State* L) {
  Slice* s = CheckSlice(L, 1);
  size_t from = 0, to = 0;
  Range(L, 2, 3, s->cur.end - s->cur.pos, from, to);
  lua_pushlstring(L, s->data + s->cur.pos + from, to - from);
  return 1;
}

int sl_level(lua_State* L) {
  Slice* s = CheckSlice(L, 1);
  if (lua_isnoneornil(L, 2)) {
    lua_pushinteger(L, s->depth + 1);
    return 1;
  }
  lua_Integer n = luaL_checkinteger(L, 2);
  if (n < 0) n = s->depth + 2 + n;
  if (n < 1 || n > s->depth + 1) return 0;
  const Slice::Level& l = n == s->depth + 1 ? s->cur : s->stack[n - 1];
  lua_pushinteger(L, static_cast<lua_Integer>(l.pos + 1));
  lua_pushinteger(L, static_cast<lua_Integer>(l.start + 1));
  lua_pushinteger(L, static_cast<lua_Integer>(l.end));
  return 3;
}

int sl_enter(lua_State* L) {
  Slice* s = CheckSlice(L, 1);
  if (s->depth == kMaxLevels) luaL_error(L, "pb.slice: views nested too deep");
  Slice::Level next;
  if (lua_isnoneornil(L, 2)) {
    size_t pos = s->cur.pos;
    uint64_t n = 0;
    if (!ReadVarint(*s, pos, n) || n > s->cur.end - pos)
      luaL_error(L, "pb.slice: no length-delimited value at offset %d", static_cast<int>(s->cur.pos - s->cur.start + 1));
    s->cur.pos = pos + static_cast<size_t>(n);
    next = {pos, pos, pos + static_cast<size_t>(n)};
  } else {
    size_t from = 0, to = 0;
    Range(L, 2, 3, s->cur.end - s->cur.start, from, to);
    next = {s->cur.start + from, s->cur.start + from, s->cur.start + std::max(from, to)};
  }
  s->stack[s->depth++] = s->cur;
  s->cur = next;
  lua_settop(L, 1);
  return 1;
}

int sl_leave(lua_State* L) {
  Slice* s = CheckSlice(L, 1);
  lua_Integer n = luaL_optinteger(L, 2, 1);
  while (n-- > 0 && s->depth > 0) s->cur = s->stack[--s->depth];
  lua_settop(L, 1);
  lua_pushinteger(L, s->depth + 1);
  return 2;
}

int sl_unpack(lua_State* L) {
  Slice* s = CheckSlice(L, 1);
  const char* fmt = luaL_checkstring(L, 2);
  return Unpack(L, *s, fmt, 3);
}

// ---- pb.conv -------------------------------------------------------------------

int cv_encode_int32(lua_State* L) {
  lua_pushinteger(L, static_cast<int32_t>(ArgInteger(L, 1)));
  return 1;
}
int cv_encode_uint32(lua_State* L) {
  lua_pushinteger(L, static_cast<uint32_t>(ArgInteger(L, 1)));
  return 1;
}
int cv_encode_sint32(lua_State* L) {
  auto v = static_cast<int32_t>(ArgInteger(L, 1));
  lua_pushinteger(L, (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31));
  return 1;
}
int cv_decode_sint32(lua_State* L) {
  auto u = static_cast<uint32_t>(ArgInteger(L, 1));
  lua_pushinteger(L, static_cast<int32_t>((u >> 1) ^ (0u - (u & 1))));
  return 1;
}
int cv_encode_sint64(lua_State* L) {
  auto v = static_cast<int64_t>(ArgInteger(L, 1));
  lua_pushinteger(L, static_cast<lua_Integer>((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)));
  return 1;
}
int cv_decode_sint64(lua_State* L) {
  auto u = static_cast<uint64_t>(ArgInteger(L, 1));
  lua_pushinteger(L, static_cast<lua_Integer>((u >> 1) ^ (0 - (u & 1))));
  return 1;
}
int cv_encode_float(lua_State* L) {
  auto v = static_cast<float>(luaL_checknumber(L, 1));
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  lua_pushinteger(L, bits);
  return 1;
}
int cv_decode_float(lua_State* L) {
  auto bits = static_cast<uint32_t>(ArgInteger(L, 1));
  float v;
  std::memcpy(&v, &bits, sizeof v);
  lua_pushnumber(L, v);
  return 1;
}
int cv_encode_double(lua_State* L) {
  double v = luaL_checknumber(L, 1);
  int64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  lua_pushinteger(L, bits);
  return 1;
}
int cv_decode_double(lua_State* L) {
  auto bits = static_cast<int64_t>(ArgInteger(L, 1));
  double v;
  std::memcpy(&v, &bits, sizeof v);
  lua_pushnumber(L, v);
  return 1;
}

// ---- pb.io -----------------------------------------------------------------------

int IoFailure(lua_State* L, const char* what, const char* path) {
  lua_pushnil(L);
  lua_pushfstring(L, "%s: %s", what, path);
  return 2;
}

int io_read(lua_State* L) {
  if (lua_isnoneornil(L, 1)) {
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) luaL_addlstring(&b, chunk, n);
    luaL_pushresult(&b);
    return 1;
  }
  const char* path = luaL_checkstring(L, 1);
  int r = extlibs::Guarded(L, [&] {
    std::optional<std::vector<std::uint8_t>> bytes = platform::Files::ReadAllBytes(path);
    if (!bytes) return -1;
    lua_pushlstring(L, reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return 1;
  });
  return r < 0 ? IoFailure(L, "cannot read", path) : r;
}

int io_write(lua_State* L) {
  int top = lua_gettop(L);
  for (int i = 1; i <= top; ++i) {
    std::string_view v = CheckBytes(L, i);
    if (std::fwrite(v.data(), 1, v.size(), stdout) != v.size()) return IoFailure(L, "cannot write", "stdout");
  }
  std::fflush(stdout);
  lua_pushboolean(L, 1);
  return 1;
}

int io_dump(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  int top = lua_gettop(L);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (int i = 2; i <= top; ++i) {
    std::string_view v = CheckBytes(L, i);
    luaL_addlstring(&b, v.data(), v.size());
  }
  luaL_pushresult(&b);
  size_t n = 0;
  const char* data = lua_tolstring(L, -1, &n);
  bool ok = false;
  extlibs::Guarded(L, [&] {
    ok = platform::Files::WriteAllBytes(path, std::span<const std::uint8_t>(
                                                  reinterpret_cast<const std::uint8_t*>(data), n));
    return 0;
  });
  if (!ok) return IoFailure(L, "cannot write", path);
  lua_pushboolean(L, 1);
  return 1;
}

// ---- helpers on the pb table -------------------------------------------------------

int h_tohex(lua_State* L) {
  std::string_view v = CheckBytes(L, 1);
  size_t from = 0, to = 0;
  Range(L, 2, 3, v.size(), from, to);
  PushHex(L, v.data() + from, to - from);
  return 1;
}

int h_fromhex(lua_State* L) {
  size_t n = 0;
  const char* s = luaL_checklstring(L, 1, &n);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  int high = -1;
  for (size_t i = 0; i < n; ++i) {
    char c = s[i];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) continue;  // separators
    if (high < 0) {
      high = d;
    } else {
      luaL_addchar(&b, static_cast<char>((high << 4) | d));
      high = -1;
    }
  }
  luaL_pushresult(&b);
  return 1;
}

int h_result(lua_State* L) {
  if (ToBuffer(L, 1) != nullptr) return buf_result(L);
  if (ToSlice(L, 1) != nullptr) return sl_result(L);
  size_t n = 0;
  const char* s = luaL_checklstring(L, 1, &n);
  size_t from = 0, to = 0;
  Range(L, 2, 3, n, from, to);
  lua_pushlstring(L, s + from, to - from);
  return 1;
}

const luaL_Reg kBufferFuncs[] = {
    {"new", buf_new},       {"delete", buf_delete}, {"reset", buf_reset}, {"tohex", buf_tohex},
    {"result", buf_result}, {"pack", buf_pack},     {nullptr, nullptr},
};

const luaL_Reg kSliceFuncs[] = {
    {"new", sl_new},     {"delete", sl_delete}, {"reset", sl_reset},   {"level", sl_level},
    {"enter", sl_enter}, {"leave", sl_leave},   {"unpack", sl_unpack}, {"result", sl_result},
    {nullptr, nullptr},
};

// Pushes the module table of buffer or slice (their methods, shared with the metatable).
void PushMethods(lua_State* L, const char* mt, const luaL_Reg* funcs) {
  RegisterWireTypes(L);
  luaL_getmetatable(L, mt);
  lua_getfield(L, -1, "__index");
  lua_remove(L, -2);
  (void)funcs;
}

}  // namespace

void RegisterWireTypes(lua_State* L) {
  if (luaL_newmetatable(L, kBufferMt)) {
    lua_newtable(L);
    luaL_setfuncs(L, kBufferFuncs, 0);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, buf_gc);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, buf_len);
    lua_setfield(L, -2, "__len");
    lua_pushcfunction(L, buf_tostring);
    lua_setfield(L, -2, "__tostring");
  }
  lua_pop(L, 1);
  if (luaL_newmetatable(L, kSliceMt)) {
    lua_newtable(L);
    luaL_setfuncs(L, kSliceFuncs, 0);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, sl_len);
    lua_setfield(L, -2, "__len");
    lua_pushcfunction(L, sl_tostring);
    lua_setfield(L, -2, "__tostring");
  }
  lua_pop(L, 1);
}

bool ToView(lua_State* L, int idx, std::string_view& out) {
  if (Buffer* b = ToBuffer(L, idx)) {
    out = b->data;
    return true;
  }
  if (Slice* s = ToSlice(L, idx)) {
    out = std::string_view(s->data + s->cur.pos, s->cur.end - s->cur.pos);
    return true;
  }
  return false;
}

void AppendToBuffer(lua_State* L, int idx, const char* data, size_t len) {
  Buffer* b = CheckBuffer(L, idx);
  Append(L, b->data, data, len);
}

void AddHelpers(lua_State* L) {
  static const luaL_Reg kHelpers[] = {
      {"tohex", h_tohex}, {"fromhex", h_fromhex}, {"result", h_result}, {nullptr, nullptr},
  };
  luaL_setfuncs(L, kHelpers, 0);
}

}  // namespace extlibs::pbwire

extern "C" int luaopen_pb_buffer(lua_State* L) {
  extlibs::pbwire::PushMethods(L, extlibs::pbwire::kBufferMt, nullptr);
  return 1;
}

extern "C" int luaopen_pb_slice(lua_State* L) {
  extlibs::pbwire::PushMethods(L, extlibs::pbwire::kSliceMt, nullptr);
  return 1;
}

extern "C" int luaopen_pb_conv(lua_State* L) {
  static const luaL_Reg kFuncs[] = {
      {"encode_int32", extlibs::pbwire::cv_encode_int32},   {"decode_int32", extlibs::pbwire::cv_encode_int32},
      {"encode_uint32", extlibs::pbwire::cv_encode_uint32}, {"decode_uint32", extlibs::pbwire::cv_encode_uint32},
      {"encode_sint32", extlibs::pbwire::cv_encode_sint32}, {"decode_sint32", extlibs::pbwire::cv_decode_sint32},
      {"encode_sint64", extlibs::pbwire::cv_encode_sint64}, {"decode_sint64", extlibs::pbwire::cv_decode_sint64},
      {"encode_float", extlibs::pbwire::cv_encode_float},   {"decode_float", extlibs::pbwire::cv_decode_float},
      {"encode_double", extlibs::pbwire::cv_encode_double}, {"decode_double", extlibs::pbwire::cv_decode_double},
      {nullptr, nullptr},
  };
  luaL_newlib(L, kFuncs);
  return 1;
}

extern "C" int luaopen_pb_io(lua_State* L) {
  static const luaL_Reg kFuncs[] = {
      {"read", extlibs::pbwire::io_read},
      {"write", extlibs::pbwire::io_write},
      {"dump", extlibs::pbwire::io_dump},
      {nullptr, nullptr},
  };
  luaL_newlib(L, kFuncs);
  return 1;
}
