// The "rapidjson" Lua module: JSON text to Lua tables and back, over
// RapidJSON's SAX reader and writer (no intermediate document), plus
// rapidjson.Document (a DOM addressed by JSON pointers) and JSON schema
// validation.
//
// Tables carry their JSON kind in a metatable field "__jsontype" ("object" or
// "array"); decoded tables are marked, so an empty object stays an object.
// An unmarked table whose first element is set is an array (up to its
// largest positive integer key, holes as null); any other table is an
// object of its string keys. JSON null is the light userdata NULL
// (rapidjson.null).

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/pointer.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/schema.h>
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
  int maxDepth = kMaxDepth;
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
  lua_getfield(L, idx, "max_depth");
  if (lua_isinteger(L, -1)) o.maxDepth = static_cast<int>(std::clamp<lua_Integer>(lua_tointeger(L, -1), 0, 100000));
  lua_pop(L, 4);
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
        // A float with an integral value is written as the integer it is.
        if (d == std::floor(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
          return w_.Int64(static_cast<int64_t>(d));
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
    if (depth > o_.maxDepth) return Fail("nested too deep (a table containing itself, or past max_depth)");
    if (!lua_checkstack(L_, 4)) return Fail("out of Lua stack space");
    Kind kind = KindOf(L_, idx);
    if (kind == Kind::Array) return Array(idx, static_cast<lua_Integer>(lua_rawlen(L_, idx)), depth);
    if (kind == Kind::Unmarked) {
      bool first = lua_rawgeti(L_, idx, 1) != LUA_TNIL;
      lua_pop(L_, 1);
      if (first) {
        // An array up to its largest positive integer key, holes as null;
        // a key so far out that the nulls would dwarf the values is ignored.
        lua_Integer count = 0, max = 0;
        lua_pushnil(L_);
        while (lua_next(L_, idx) != 0) {
          lua_pop(L_, 1);
          if (lua_isinteger(L_, -1)) {
            lua_Integer k = lua_tointeger(L_, -1);
            if (k > 0) {
              ++count;
              if (k <= 4 * count + 1024) max = std::max(max, k);
            }
          }
        }
        lua_Integer border = static_cast<lua_Integer>(lua_rawlen(L_, idx));
        return Array(idx, std::max(max, border), depth);
      }
      if (o_.emptyAsArray) {
        lua_pushnil(L_);
        bool empty = lua_next(L_, idx) == 0;
        if (!empty) lua_pop(L_, 2);
        if (empty) return Array(idx, 0, depth);
      }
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

  // Only string keys name members; other keys and their values are left out.
  bool Object(int idx, int depth) {
    if (!w_.StartObject()) return false;
    lua_pushnil(L_);
    while (lua_next(L_, idx) != 0) {
      int value = lua_gettop(L_);
      if (lua_type(L_, value - 1) == LUA_TSTRING) {
        size_t n = 0;
        const char* s = lua_tolstring(L_, value - 1, &n);
        if (!w_.Key(s, static_cast<rapidjson::SizeType>(n))) return false;
        if (!Value(value, depth)) return false;
      }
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
      if (lua_type(L_, -1) != LUA_TSTRING) continue;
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
    w.SetIndent(' ', 4);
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

// Encodes the value at idx into out; on failure the message is pushed and
// false returned (the caller raises it, or returns it, once C++ is unwound).
bool EncodeOrPush(lua_State* L, int idx, const EncodeOptions& o, const char* where, std::string& out) {
  bool ok = false;
  extlibs::Guarded(L, [&] {
    rapidjson::StringBuffer buf;
    std::string error;
    if (EncodeTo(L, idx, o, buf, error)) {
      out.assign(buf.GetString(), buf.GetSize());
      ok = true;
    } else {
      std::string message = std::string(where) + ": " + error;
      lua_pushlstring(L, message.data(), message.size());
    }
    return 0;
  });
  return ok;
}

// encode(value[, options]) -> text; a value JSON cannot hold raises.
int l_encode(lua_State* L) {
  luaL_checkany(L, 1);
  EncodeOptions o = CheckOptions(L, 2);
  bool ok = false;
  extlibs::Guarded(L, [&] {
    std::string text;
    ok = EncodeOrPush(L, 1, o, "rapidjson.encode", text);
    if (ok) lua_pushlstring(L, text.data(), text.size());
    return 0;
  });
  if (!ok) return lua_error(L);
  return 1;
}

int l_decode(lua_State* L) {
  size_t len = 0;
  const char* text = luaL_checklstring(L, 1, &len);
  return extlibs::Guarded(L, [&] { return DecodeText(L, "rapidjson.decode", text, len); });
}

// load(path) -> value, or nil and a message for text that does not parse; a
// file that cannot be read raises.
int l_load(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  bool missing = false;
  int r = extlibs::Guarded(L, [&] {
    std::optional<std::string> text = platform::Files::ReadAllText(path);
    if (!text) {
      missing = true;
      return 0;
    }
    return DecodeText(L, "rapidjson.load", text->data(), text->size());
  });
  if (missing) return luaL_error(L, "rapidjson.load: cannot read %s", path);
  return r;
}

// dump(value, path[, options]) -> true, or false and a message.
int l_dump(lua_State* L) {
  luaL_checkany(L, 1);
  const char* path = luaL_checkstring(L, 2);
  EncodeOptions o = CheckOptions(L, 3);
  return extlibs::Guarded(L, [&] {
    std::string text;
    if (!EncodeOrPush(L, 1, o, "rapidjson.dump", text)) {
      lua_pushboolean(L, 0);
      lua_insert(L, -2);
      return 2;
    }
    if (!platform::Files::WriteAllText(path, text)) {
      lua_pushboolean(L, 0);
      lua_pushfstring(L, "rapidjson.dump: cannot write %s", path);
      return 2;
    }
    lua_pushboolean(L, 1);
    return 1;
  });
}

// object(t) / array(t): marks t (or a new table) with that JSON kind; a
// table with a metatable of its own keeps it and gains the field.
int Mark(lua_State* L, int mt, const char* kind) {
  if (lua_isnoneornil(L, 1)) {
    lua_settop(L, 0);
    lua_newtable(L);
  }
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 1);
  if (lua_getmetatable(L, 1) && !lua_rawequal(L, -1, lua_upvalueindex(kObjectMt)) &&
      !lua_rawequal(L, -1, lua_upvalueindex(kArrayMt))) {
    lua_pushstring(L, kind);
    lua_setfield(L, -2, "__jsontype");
    lua_settop(L, 1);
    return 1;
  }
  lua_settop(L, 1);
  lua_pushvalue(L, lua_upvalueindex(mt));
  lua_setmetatable(L, 1);
  return 1;
}
int l_object(lua_State* L) { return Mark(L, kObjectMt, "object"); }
int l_array(lua_State* L) { return Mark(L, kArrayMt, "array"); }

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

// ---- rapidjson.Document --------------------------------------------------------

constexpr const char* kDocumentMt = "rapidjson.Document";
constexpr const char* kSchemaMt = "rapidjson.SchemaDocument";
constexpr const char* kValidatorMt = "rapidjson.SchemaValidator";

struct DocumentBox {
  rapidjson::Document* doc;
};

struct SchemaBox {
  rapidjson::Document* source;  // the schema's own text, kept for its references
  rapidjson::SchemaDocument* schema;
};

struct ValidatorBox {
  rapidjson::SchemaValidator* validator;  // the SchemaDocument is its uservalue
};

rapidjson::Document* CheckDocument(lua_State* L, int idx) {
  rapidjson::Document* d = static_cast<DocumentBox*>(luaL_checkudata(L, idx, kDocumentMt))->doc;
  if (d == nullptr) luaL_argerror(L, idx, "document already freed");
  return d;
}

std::string ParseMessage(const rapidjson::Document& d) {
  return std::string(rapidjson::GetParseError_En(d.GetParseError())) + " (at offset " +
         std::to_string(d.GetErrorOffset()) + ")";
}

// Parses text into d; false with the message pushed when it does not parse.
bool ParseInto(lua_State* L, rapidjson::Document& d, const std::string& text) {
  d.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
  if (d.HasParseError()) {
    std::string m = ParseMessage(d);
    lua_pushlstring(L, m.data(), m.size());
    return false;
  }
  return true;
}

// Fills d from the value at idx: JSON text when a string, else a Lua value.
// False with the message pushed on failure.
bool FillDocument(lua_State* L, int idx, rapidjson::Document& d, const char* where) {
  std::string text;
  if (lua_type(L, idx) == LUA_TSTRING) {
    size_t n = 0;
    const char* s = lua_tolstring(L, idx, &n);
    text.assign(s, n);
  } else if (auto* box = static_cast<DocumentBox*>(luaL_testudata(L, idx, kDocumentMt))) {
    if (box->doc == nullptr) {
      lua_pushfstring(L, "%s: document already freed", where);
      return false;
    }
    d.CopyFrom(*box->doc, d.GetAllocator());
    return true;
  } else {
    EncodeOptions o;
    if (!EncodeOrPush(L, idx, o, where, text)) return false;
  }
  if (!ParseInto(L, d, text)) {
    lua_pushfstring(L, "%s: %s", where, lua_tostring(L, -1));
    lua_remove(L, -2);
    return false;
  }
  return true;
}

// Pushes a document value as Lua values, through the same builder as decode.
bool PushJson(lua_State* L, const rapidjson::Value& v) {
  Decoder handler(L);
  int top = lua_gettop(L);
  if (!v.Accept(handler)) {
    lua_settop(L, top);
    lua_pushfstring(L, "rapidjson: %s", handler.limit() != nullptr ? handler.limit() : "cannot convert value");
    return false;
  }
  return true;
}

std::string Stringify(const rapidjson::Document& d, bool pretty) {
  rapidjson::StringBuffer out;
  if (pretty) {
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(out);
    w.SetIndent(' ', 4);
    d.Accept(w);
  } else {
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    d.Accept(w);
  }
  return std::string(out.GetString(), out.GetSize());
}

// Document([t|s]) -> a document, from a Lua value or JSON text.
int l_document(lua_State* L) {
  lua_settop(L, 1);
  auto* box = static_cast<DocumentBox*>(lua_newuserdatauv(L, sizeof(DocumentBox), 0));
  box->doc = nullptr;
  luaL_setmetatable(L, kDocumentMt);
  bool ok = true;
  extlibs::Guarded(L, [&] {
    box->doc = new rapidjson::Document();
    if (!lua_isnoneornil(L, 1)) ok = FillDocument(L, 1, *box->doc, "rapidjson.Document");
    return 0;
  });
  if (!ok) return lua_error(L);
  return 1;
}

int doc_gc(lua_State* L) {
  auto* box = static_cast<DocumentBox*>(luaL_checkudata(L, 1, kDocumentMt));
  delete box->doc;
  box->doc = nullptr;
  return 0;
}

// doc:parse(s) -> true, or false and a message.
int doc_parse(lua_State* L) {
  rapidjson::Document* d = CheckDocument(L, 1);
  size_t n = 0;
  const char* s = luaL_checklstring(L, 2, &n);
  return extlibs::Guarded(L, [&] {
    if (!ParseInto(L, *d, std::string(s, n))) {
      lua_pushboolean(L, 0);
      lua_insert(L, -2);
      return 2;
    }
    lua_pushboolean(L, 1);
    return 1;
  });
}

// doc:load(path) -> true, or false and a message.
int doc_load(lua_State* L) {
  rapidjson::Document* d = CheckDocument(L, 1);
  const char* path = luaL_checkstring(L, 2);
  return extlibs::Guarded(L, [&] {
    std::optional<std::string> text = platform::Files::ReadAllText(path);
    if (!text) {
      lua_pushboolean(L, 0);
      lua_pushfstring(L, "cannot read %s", path);
      return 2;
    }
    if (!ParseInto(L, *d, *text)) {
      lua_pushboolean(L, 0);
      lua_insert(L, -2);
      return 2;
    }
    lua_pushboolean(L, 1);
    return 1;
  });
}

bool PrettyOption(lua_State* L, int idx) {
  if (lua_isnoneornil(L, idx)) return false;
  luaL_checktype(L, idx, LUA_TTABLE);
  lua_getfield(L, idx, "pretty");
  bool pretty = lua_toboolean(L, -1);
  lua_pop(L, 1);
  return pretty;
}

// doc:stringify([options]) -> text.
int doc_stringify(lua_State* L) {
  rapidjson::Document* d = CheckDocument(L, 1);
  bool pretty = PrettyOption(L, 2);
  return extlibs::Guarded(L, [&] {
    std::string text = Stringify(*d, pretty);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
  });
}

// doc:save(path[, options]) -> true, or false and a message.
int doc_save(lua_State* L) {
  rapidjson::Document* d = CheckDocument(L, 1);
  const char* path = luaL_checkstring(L, 2);
  bool pretty = PrettyOption(L, 3);
  return extlibs::Guarded(L, [&] {
    if (!platform::Files::WriteAllText(path, Stringify(*d, pretty))) {
      lua_pushboolean(L, 0);
      lua_pushfstring(L, "cannot write %s", path);
      return 2;
    }
    lua_pushboolean(L, 1);
    return 1;
  });
}

// doc:get(pointer[, default]) -> the value there, or default.
int doc_get(lua_State* L) {
  rapidjson::Document* d = CheckDocument(L, 1);
  size_t n = 0;
  const char* ptr = luaL_checklstring(L, 2, &n);
  lua_settop(L, 3);
  bool ok = true;
  int r = extlibs::Guarded(L, [&] {
    rapidjson::Pointer p(ptr, n);
    if (!p.IsValid()) {
      lua_pushfstring(L, "rapidjson: invalid JSON pointer '%s'", ptr);
      ok = false;
      return 0;
    }
    const rapidjson::Value* v = p.Get(*d);
    if (v == nullptr) {
      lua_pushvalue(L, 3);
      return 1;
    }
    ok = PushJson(L, *v);
    return 1;
  });
  if (!ok) return lua_error(L);
  return r;
}

// doc:set(pointer, value): puts a Lua value there, making the path.
int doc_set(lua_State* L) {
  rapidjson::Document* d = CheckDocument(L, 1);
  size_t n = 0;
  const char* ptr = luaL_checklstring(L, 2, &n);
  luaL_checkany(L, 3);
  bool ok = true;
  extlibs::Guarded(L, [&] {
    rapidjson::Pointer p(ptr, n);
    if (!p.IsValid()) {
      lua_pushfstring(L, "rapidjson: invalid JSON pointer '%s'", ptr);
      ok = false;
      return 0;
    }
    rapidjson::Document value;
    // A string is a string here, not JSON text.
    if (lua_type(L, 3) == LUA_TSTRING) {
      size_t len = 0;
      const char* s = lua_tolstring(L, 3, &len);
      value.SetString(s, static_cast<rapidjson::SizeType>(len), value.GetAllocator());
    } else if (!FillDocument(L, 3, value, "rapidjson.Document:set")) {
      ok = false;
      return 0;
    }
    rapidjson::Value copy(value, d->GetAllocator());
    p.Set(*d, copy);
    return 0;
  });
  if (!ok) return lua_error(L);
  return 0;
}

// ---- schemas -------------------------------------------------------------------

// SchemaDocument(doc|t|s) -> a compiled schema.
int l_schema(lua_State* L) {
  luaL_checkany(L, 1);
  lua_settop(L, 1);
  auto* box = static_cast<SchemaBox*>(lua_newuserdatauv(L, sizeof(SchemaBox), 0));
  box->source = nullptr;
  box->schema = nullptr;
  luaL_setmetatable(L, kSchemaMt);
  bool ok = true;
  extlibs::Guarded(L, [&] {
    box->source = new rapidjson::Document();
    ok = FillDocument(L, 1, *box->source, "rapidjson.SchemaDocument");
    if (ok) box->schema = new rapidjson::SchemaDocument(*box->source);
    return 0;
  });
  if (!ok) return lua_error(L);
  return 1;
}

int schema_gc(lua_State* L) {
  auto* box = static_cast<SchemaBox*>(luaL_checkudata(L, 1, kSchemaMt));
  delete box->schema;
  delete box->source;
  box->schema = nullptr;
  box->source = nullptr;
  return 0;
}

// SchemaValidator(sd) -> a validator; sd may be shared.
int l_validator(lua_State* L) {
  auto* sd = static_cast<SchemaBox*>(luaL_checkudata(L, 1, kSchemaMt));
  if (sd->schema == nullptr) luaL_argerror(L, 1, "schema already freed");
  auto* box = static_cast<ValidatorBox*>(lua_newuserdatauv(L, sizeof(ValidatorBox), 1));
  box->validator = nullptr;
  luaL_setmetatable(L, kValidatorMt);
  lua_pushvalue(L, 1);
  lua_setiuservalue(L, -2, 1);
  extlibs::Guarded(L, [&] {
    box->validator = new rapidjson::SchemaValidator(*sd->schema);
    return 0;
  });
  return 1;
}

int validator_gc(lua_State* L) {
  auto* box = static_cast<ValidatorBox*>(luaL_checkudata(L, 1, kValidatorMt));
  delete box->validator;
  box->validator = nullptr;
  return 0;
}

// validator:validate(d) -> true, or false and which rule failed where. d is a
// Document, a Lua value or JSON text.
int validator_validate(lua_State* L) {
  auto* box = static_cast<ValidatorBox*>(luaL_checkudata(L, 1, kValidatorMt));
  luaL_checkany(L, 2);
  bool raise = false;
  int r = extlibs::Guarded(L, [&] {
    rapidjson::SchemaValidator& v = *box->validator;
    v.Reset();
    const rapidjson::Document* doc = nullptr;
    rapidjson::Document local;
    if (auto* d = static_cast<DocumentBox*>(luaL_testudata(L, 2, kDocumentMt)); d != nullptr && d->doc != nullptr) {
      doc = d->doc;
    } else if (!FillDocument(L, 2, local, "rapidjson.SchemaValidator:validate")) {
      raise = true;
      return 0;
    } else {
      doc = &local;
    }
    if (doc->Accept(v)) {
      lua_pushboolean(L, 1);
      return 1;
    }
    rapidjson::StringBuffer schemaAt, docAt;
    v.GetInvalidSchemaPointer().StringifyUriFragment(schemaAt);
    v.GetInvalidDocumentPointer().StringifyUriFragment(docAt);
    std::string m = std::string("invalid \"") + v.GetInvalidSchemaKeyword() + "\" at schema " +
                    schemaAt.GetString() + ", document " + docAt.GetString();
    lua_pushboolean(L, 0);
    lua_pushlstring(L, m.data(), m.size());
    return 2;
  });
  if (raise) return lua_error(L);
  return r;
}

// Registers a userdata type whose methods share the module's upvalues.
void NewType(lua_State* L, const char* name, const luaL_Reg* methods, lua_CFunction gc) {
  luaL_newmetatable(L, name);
  lua_createtable(L, 0, 8);
  lua_pushvalue(L, -4);  // the two markers sit below the metatable
  lua_pushvalue(L, -4);
  luaL_setfuncs(L, methods, 2);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, gc);
  lua_setfield(L, -2, "__gc");
  lua_pop(L, 1);
}

}  // namespace

extern "C" int luaopen_rapidjson(lua_State* L) {
  static const luaL_Reg kFuncs[] = {
      {"encode", l_encode},     {"decode", l_decode},   {"load", l_load},
      {"dump", l_dump},         {"object", l_object},   {"array", l_array},
      {"isobject", l_isobject}, {"isarray", l_isarray}, {"Document", l_document},
      {"SchemaDocument", l_schema}, {"SchemaValidator", l_validator}, {nullptr, nullptr},
  };
  static const luaL_Reg kDocMethods[] = {
      {"parse", doc_parse}, {"load", doc_load}, {"stringify", doc_stringify}, {"save", doc_save},
      {"get", doc_get},     {"set", doc_set},   {nullptr, nullptr},
  };
  static const luaL_Reg kValidatorMethods[] = {{"validate", validator_validate}, {nullptr, nullptr}};
  static const luaL_Reg kNoMethods[] = {{nullptr, nullptr}};
  lua_createtable(L, 0, 16);
  PushMarker(L, "object");
  PushMarker(L, "array");
  NewType(L, kDocumentMt, kDocMethods, doc_gc);
  NewType(L, kSchemaMt, kNoMethods, schema_gc);
  NewType(L, kValidatorMt, kValidatorMethods, validator_gc);
  luaL_setfuncs(L, kFuncs, 2);
  lua_pushlightuserdata(L, nullptr);
  lua_setfield(L, -2, "null");
  lua_pushliteral(L, "rapidjson");
  lua_setfield(L, -2, "_NAME");
  lua_pushliteral(L, "0.7.1");
  lua_setfield(L, -2, "_VERSION");
  return 1;
}
