// The "rapidjson" Lua module: JSON text to Lua tables and back, over
// RapidJSON's SAX reader and writer (no intermediate document).
//
// Tables carry their JSON kind in a metatable field "__jsontype" ("object" or
// "array"); decoded tables are marked, so an empty object stays an object.
// JSON null is the light userdata NULL (rapidjson.null).

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdlib>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "extlibs/ExtLibs.h"
#include "extlibs/LuaGuard.h"
#include "platform/Files.h"

namespace {

// Deep enough for any real document; also stops reference cycles on encode.
constexpr int kMaxDepth = 128;

// Upvalues shared by every function of the module.
constexpr int kObjectMt = 1;
constexpr int kArrayMt = 2;

enum class Kind { Unmarked, Object, Array };

Kind KindOf(lua_State* L, int idx) {
  if (!lua_getmetatable(L, idx)) return Kind::Unmarked;
  Kind k = Kind::Unmarked;
  if (lua_rawequal(L, -1, lua_upvalueindex(kObjectMt))) {
    k = Kind::Object;
  } else if (lua_rawequal(L, -1, lua_upvalueindex(kArrayMt))) {
    k = Kind::Array;
  } else {
    lua_pushliteral(L, "__jsontype");
    if (lua_rawget(L, -2) == LUA_TSTRING) {
      const char* s = lua_tostring(L, -1);
      if (std::strcmp(s, "object") == 0) k = Kind::Object;
      if (std::strcmp(s, "array") == 0) k = Kind::Array;
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return k;
}

struct EncodeOptions {
  bool pretty = false;
  bool sortKeys = false;
  bool emptyAsArray = false;
};

// Reads the options table at idx (absent or nil: defaults). May raise a Lua
// error, so it runs before any C++ object is alive.
EncodeOptions CheckOptions(lua_State* L, int idx) {
  EncodeOptions o;
  if (lua_isnoneornil(L, idx)) return o;
  luaL_checktype(L, idx, LUA_TTABLE);
  lua_getfield(L, idx, "pretty");
  o.pretty = lua_toboolean(L, -1);
  lua_getfield(L, idx, "sort_keys");
  o.sortKeys = lua_toboolean(L, -1);
  lua_getfield(L, idx, "empty_table_as_array");
  o.emptyAsArray = lua_toboolean(L, -1);
  lua_pop(L, 3);
  return o;
}

template <class Writer>
class Encoder {
 public:
  Encoder(lua_State* L, Writer& w, const EncodeOptions& o) : L_(L), w_(w), o_(o) {}

  bool Value(int idx, int depth) {
    switch (lua_type(L_, idx)) {
      case LUA_TNIL:
        return w_.Null();
      case LUA_TBOOLEAN:
        return w_.Bool(lua_toboolean(L_, idx) != 0);
      case LUA_TNUMBER: {
        if (lua_isinteger(L_, idx)) return w_.Int64(lua_tointeger(L_, idx));
        double d = lua_tonumber(L_, idx);
        if (!std::isfinite(d)) return Fail("cannot encode NaN or infinity");
        return w_.Double(d);
      }
      case LUA_TSTRING: {
        size_t n = 0;
        const char* s = lua_tolstring(L_, idx, &n);
        return w_.String(s, static_cast<rapidjson::SizeType>(n));
      }
      case LUA_TLIGHTUSERDATA:
        if (lua_touserdata(L_, idx) == nullptr) return w_.Null();
        break;
      case LUA_TTABLE:
        return Table(idx, depth + 1);
      default:
        break;
    }
    return Fail(std::string("cannot encode a value of type ") + luaL_typename(L_, idx));
  }

  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  bool Table(int idx, int depth) {
    if (depth > kMaxDepth) return Fail("nested too deep (cycle or more than 128 levels)");
    if (!lua_checkstack(L_, 4)) return Fail("out of Lua stack space");
    Kind kind = KindOf(L_, idx);
    if (kind == Kind::Array) return Array(idx, static_cast<lua_Integer>(lua_rawlen(L_, idx)), depth);
    if (kind == Kind::Unmarked) {
      // A table with exactly the keys 1..n is an array.
      lua_Integer count = 0, max = 0;
      bool sequence = true;
      lua_pushnil(L_);
      while (lua_next(L_, idx) != 0) {
        lua_pop(L_, 1);
        ++count;
        if (sequence && lua_isinteger(L_, -1)) {
          lua_Integer k = lua_tointeger(L_, -1);
          if (k > 0) {
            max = std::max(max, k);
            continue;
          }
        }
        sequence = false;
      }
      if (count == 0 ? o_.emptyAsArray : (sequence && max == count)) return Array(idx, count, depth);
    }
    return o_.sortKeys ? SortedObject(idx, depth) : Object(idx, depth);
  }

  bool Array(int idx, lua_Integer n, int depth) {
    if (!w_.StartArray()) return false;
    for (lua_Integer i = 1; i <= n; ++i) {
      lua_rawgeti(L_, idx, i);
      if (!Value(lua_gettop(L_), depth)) return false;
      lua_pop(L_, 1);
    }
    return w_.EndArray();
  }

  // Key text of the key at idx; false for keys JSON cannot name.
  bool KeyText(int idx, std::string& out) {
    char buf[64];
    switch (lua_type(L_, idx)) {
      case LUA_TSTRING: {
        size_t n = 0;
        const char* s = lua_tolstring(L_, idx, &n);
        out.assign(s, n);
        return true;
      }
      case LUA_TNUMBER: {
        std::to_chars_result r = lua_isinteger(L_, idx)
                                     ? std::to_chars(buf, buf + sizeof buf, lua_tointeger(L_, idx))
                                     : std::to_chars(buf, buf + sizeof buf, lua_tonumber(L_, idx));
        out.assign(buf, r.ptr);
        return true;
      }
      default:
        return Fail(std::string("cannot encode a table key of type ") + luaL_typename(L_, idx));
    }
  }

  bool Object(int idx, int depth) {
    if (!w_.StartObject()) return false;
    lua_pushnil(L_);
    while (lua_next(L_, idx) != 0) {
      int value = lua_gettop(L_);
      if (lua_type(L_, value - 1) == LUA_TSTRING) {
        size_t n = 0;
        const char* s = lua_tolstring(L_, value - 1, &n);
        if (!w_.Key(s, static_cast<rapidjson::SizeType>(n))) return false;
      } else {
        if (!KeyText(value - 1, key_)) return false;
        if (!w_.Key(key_.data(), static_cast<rapidjson::SizeType>(key_.size()))) return false;
      }
      if (!Value(value, depth)) return false;
      lua_pop(L_, 1);
    }
    return w_.EndObject();
  }

  bool SortedObject(int idx, int depth) {
    struct Entry {
      std::string text;
      int keyRef;  // position of the key in the keys table
    };
    // Keys stay reachable in a scratch table so their values can be fetched
    // again in sorted order whatever their Lua type.
    std::vector<Entry> entries;
    lua_newtable(L_);
    int keys = lua_gettop(L_);
    lua_pushnil(L_);
    while (lua_next(L_, idx) != 0) {
      lua_pop(L_, 1);
      Entry e;
      if (!KeyText(lua_gettop(L_), e.text)) return false;
      lua_pushvalue(L_, -1);
      e.keyRef = static_cast<int>(entries.size()) + 1;
      lua_rawseti(L_, keys, e.keyRef);
      entries.push_back(std::move(e));
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.text < b.text; });
    if (!w_.StartObject()) return false;
    for (const Entry& e : entries) {
      if (!w_.Key(e.text.data(), static_cast<rapidjson::SizeType>(e.text.size()))) return false;
      lua_rawgeti(L_, keys, e.keyRef);
      lua_rawget(L_, idx);
      if (!Value(lua_gettop(L_), depth)) return false;
      lua_pop(L_, 1);
    }
    lua_pop(L_, 1);
    return w_.EndObject();
  }

  lua_State* L_;
  Writer& w_;
  const EncodeOptions& o_;
  std::string error_;
  std::string key_;
};

// Encodes the value at idx; on success the text is in out, else error holds why.
bool EncodeTo(lua_State* L, int idx, const EncodeOptions& o, rapidjson::StringBuffer& out,
              std::string& error) {
  int top = lua_gettop(L);
  bool ok = false;
  if (o.pretty) {
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(out);
    w.SetIndent(' ', 2);
    Encoder<decltype(w)> enc(L, w, o);
    ok = enc.Value(idx, 0);
    error = enc.error();
  } else {
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    Encoder<decltype(w)> enc(L, w, o);
    ok = enc.Value(idx, 0);
    error = enc.error();
  }
  lua_settop(L, top);
  if (!ok && error.empty()) error = "cannot encode value";
  return ok;
}

// Builds Lua values straight from the reader's events.
class Decoder {
 public:
  explicit Decoder(lua_State* L) : L_(L) {}

  bool Null() {
    lua_pushlightuserdata(L_, nullptr);
    return Add();
  }
  bool Bool(bool b) {
    lua_pushboolean(L_, b);
    return Add();
  }
  bool Int(int i) { return Integer(i); }
  bool Uint(unsigned u) { return Integer(u); }
  bool Int64(int64_t i) { return Integer(i); }
  bool Uint64(uint64_t u) {
    if (u > static_cast<uint64_t>(std::numeric_limits<lua_Integer>::max())) {
      lua_pushnumber(L_, static_cast<lua_Number>(u));
      return Add();
    }
    return Integer(static_cast<lua_Integer>(u));
  }
  bool Double(double d) {
    lua_pushnumber(L_, d);
    return Add();
  }
  // Numbers arrive as their text (RapidJSON's own full-precision conversion
  // crashes on long mantissas with large exponents): integers that fit are
  // integers, anything else a correctly rounded double.
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    const char* end = s + n;
    if (std::find_if(s, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end) {
      int64_t i = 0;
      if (auto r = std::from_chars(s, end, i); r.ec == std::errc() && r.ptr == end) return Int64(i);
      uint64_t u = 0;
      if (auto r = std::from_chars(s, end, u); r.ec == std::errc() && r.ptr == end) return Uint64(u);
    }
    double d = 0;
    auto r = std::from_chars(s, end, d);
    if (r.ec == std::errc::result_out_of_range) {
      d = std::strtod(std::string(s, n).c_str(), nullptr);  // overflow or underflow, by the value
      if (std::isinf(d)) {
        limit_ = rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig);
        return false;
      }
    } else if (r.ec != std::errc() || r.ptr != end) {
      limit_ = rapidjson::GetParseError_En(rapidjson::kParseErrorNumberMissFraction);
      return false;
    }
    return Double(d);
  }
  bool String(const char* s, rapidjson::SizeType n, bool) {
    lua_pushlstring(L_, s, n);
    return Add();
  }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    lua_pushlstring(L_, s, n);
    return true;
  }
  bool StartObject() { return Start(false); }
  bool EndObject(rapidjson::SizeType) { return End(); }
  bool StartArray() { return Start(true); }
  bool EndArray(rapidjson::SizeType) { return End(); }

  // Set when the decoder, not the text's syntax, stopped the parse.
  const char* limit() const { return limit_; }

 private:
  bool Integer(lua_Integer i) {
    lua_pushinteger(L_, i);
    return Add();
  }

  bool Start(bool array) {
    if (depth_ >= kMaxDepth) {
      limit_ = "nested too deep (more than 128 levels)";
      return false;
    }
    if (!lua_checkstack(L_, 4)) {
      limit_ = "out of Lua stack space";
      return false;
    }
    lua_createtable(L_, 0, 0);
    lua_pushvalue(L_, lua_upvalueindex(array ? kArrayMt : kObjectMt));
    lua_setmetatable(L_, -2);
    ++depth_;
    array_[depth_] = array;
    next_[depth_] = 1;
    return true;
  }

  bool End() {
    --depth_;
    return Add();
  }

  bool Add() {
    if (depth_ == 0) return true;
    if (array_[depth_])
      lua_rawseti(L_, -2, next_[depth_]++);
    else
      lua_rawset(L_, -3);
    return true;
  }

  lua_State* L_;
  int depth_ = 0;
  bool array_[kMaxDepth + 1] = {};
  lua_Integer next_[kMaxDepth + 1] = {};
  const char* limit_ = nullptr;
};

// Decodes text; pushes the value and returns 1, or pushes nil and a message.
int DecodeText(lua_State* L, const char* where, const char* text, size_t len) {
  int top = lua_gettop(L);
  Decoder handler(L);
  rapidjson::Reader reader;
  rapidjson::MemoryStream stream(text, len);
  rapidjson::ParseResult r = reader.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseNumbersAsStringsFlag>(stream, handler);
  std::string message;
  if (r.IsError()) {
    message = handler.limit() != nullptr ? handler.limit() : rapidjson::GetParseError_En(r.Code());
    message += " (at offset " + std::to_string(r.Offset()) + ")";
  } else if (stream.Tell() < len) {
    // The reader stops at a NUL byte; anything after it is trailing garbage.
    message = std::string(rapidjson::GetParseError_En(rapidjson::kParseErrorDocumentRootNotSingular)) +
              " (at offset " + std::to_string(stream.Tell()) + ")";
  }
  if (message.empty()) return 1;
  lua_settop(L, top);
  return extlibs::Failure(L, std::string(where) + ": " + message);
}

int l_encode(lua_State* L) {
  luaL_checkany(L, 1);
  EncodeOptions o = CheckOptions(L, 2);
  return extlibs::Guarded(L, [&] {
    rapidjson::StringBuffer out;
    std::string error;
    if (!EncodeTo(L, 1, o, out, error)) return extlibs::Failure(L, "rapidjson.encode: " + error);
    lua_pushlstring(L, out.GetString(), out.GetSize());
    return 1;
  });
}

int l_decode(lua_State* L) {
  size_t len = 0;
  const char* text = luaL_checklstring(L, 1, &len);
  return extlibs::Guarded(L, [&] { return DecodeText(L, "rapidjson.decode", text, len); });
}

int l_load(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  return extlibs::Guarded(L, [&] {
    std::optional<std::string> text = platform::Files::ReadAllText(path);
    if (!text) return extlibs::Failure(L, std::string("rapidjson.load: cannot read ") + path);
    return DecodeText(L, "rapidjson.load", text->data(), text->size());
  });
}

int l_dump(lua_State* L) {
  luaL_checkany(L, 1);
  const char* path = luaL_checkstring(L, 2);
  EncodeOptions o = CheckOptions(L, 3);
  return extlibs::Guarded(L, [&] {
    rapidjson::StringBuffer out;
    std::string error;
    if (!EncodeTo(L, 1, o, out, error)) return extlibs::Failure(L, "rapidjson.dump: " + error);
    if (!platform::Files::WriteAllText(path, std::string_view(out.GetString(), out.GetSize())))
      return extlibs::Failure(L, std::string("rapidjson.dump: cannot write ") + path);
    lua_pushboolean(L, 1);
    return 1;
  });
}

// object(t) / array(t): marks t (or a new table) with that JSON kind.
int Mark(lua_State* L, int mt) {
  if (lua_isnoneornil(L, 1)) {
    lua_settop(L, 0);
    lua_newtable(L);
  }
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 1);
  lua_pushvalue(L, lua_upvalueindex(mt));
  lua_setmetatable(L, 1);
  return 1;
}
int l_object(lua_State* L) { return Mark(L, kObjectMt); }
int l_array(lua_State* L) { return Mark(L, kArrayMt); }

int l_isobject(lua_State* L) {
  lua_pushboolean(L, lua_istable(L, 1) && KindOf(L, 1) == Kind::Object);
  return 1;
}
int l_isarray(lua_State* L) {
  lua_pushboolean(L, lua_istable(L, 1) && KindOf(L, 1) == Kind::Array);
  return 1;
}

void PushMarker(lua_State* L, const char* kind) {
  lua_createtable(L, 0, 1);
  lua_pushstring(L, kind);
  lua_setfield(L, -2, "__jsontype");
}

}  // namespace

extern "C" int luaopen_rapidjson(lua_State* L) {
  static const luaL_Reg kFuncs[] = {
      {"encode", l_encode},     {"decode", l_decode},   {"load", l_load},
      {"dump", l_dump},         {"object", l_object},   {"array", l_array},
      {"isobject", l_isobject}, {"isarray", l_isarray}, {nullptr, nullptr},
  };
  lua_createtable(L, 0, 10);
  PushMarker(L, "object");
  PushMarker(L, "array");
  luaL_setfuncs(L, kFuncs, 2);
  lua_pushlightuserdata(L, nullptr);
  lua_setfield(L, -2, "null");
  lua_pushliteral(L, "rapidjson");
  lua_setfield(L, -2, "_NAME");
  return 1;
}
