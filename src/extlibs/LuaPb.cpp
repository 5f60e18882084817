// The "pb" Lua module: protocol buffers from Lua tables and back, driven by
// descriptors loaded at run time (serialized FileDescriptorSets, as protoc
// writes them with --descriptor_set_out). Encoding writes the wire format
// directly; decoding goes through the runtime's own parser and dynamic
// messages, which own the checks on untrusted bytes.
//
// Conventions for the scripts: messages are tables keyed by field name;
// repeated fields are arrays, maps are tables, enums are names (a number for
// a value an open enum does not name), 64-bit integers are Lua integers
// (unsigned ones above 2^63 - 1 wrap to negative). Decoding gives every
// field without presence its default, every repeated and map field a table,
// and leaves absent fields with presence (messages, oneof members, proto2
// optionals) nil. Bad input returns nil (or false) and a message.

#include <google/protobuf/arena.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "extlibs/ExtLibs.h"
#include "extlibs/LuaGuard.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace gp = google::protobuf;

namespace {

// Matches the runtime's own parse recursion limit; also stops table cycles.
constexpr int kMaxDepth = 100;
constexpr const char* kStateType = "quor.pb.state";

std::string_view StripDot(std::string_view name) {
  return !name.empty() && name.front() == '.' ? name.substr(1) : name;
}

std::string Dotted(const std::string& fullName) { return "." + fullName; }

const char* KindOf(const gp::Descriptor* d) { return d->options().map_entry() ? "map" : "message"; }

class CollectErrors : public gp::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string& filename, const std::string& element, const gp::Message*,
                ErrorLocation, const std::string& message) override {
    if (!text.empty()) text += "; ";
    text += filename + ": " + element + ": " + message;
  }
  std::string text;
};

// Everything one Lua state has loaded. Loading rebuilds the pool from all
// files, so a failed load leaves the previous types untouched.
class PbState {
 public:
  PbState() { Reset(); }

  bool Load(const std::string& bytes, std::string& error) {
    gp::FileDescriptorSet set;
    if (!set.ParseFromString(bytes)) {
      error = "not a serialized FileDescriptorSet";
      return false;
    }
    std::map<std::string, gp::FileDescriptorProto> files = files_;
    std::vector<std::string> order = order_;
    std::vector<std::string> loaded;
    for (gp::FileDescriptorProto& f : *set.mutable_file()) {
      loaded.push_back(f.name());
      if (files.count(f.name()) == 0) order.push_back(f.name());
      files[f.name()] = std::move(f);
    }
    auto pool = std::make_unique<gp::DescriptorPool>();
    std::set<std::string> built;
    for (const std::string& name : order)
      if (!Build(*pool, files, name, built, 0, error)) return false;
    byNumber_.clear();
    factory_.reset();
    pool_ = std::move(pool);
    factory_ = std::make_unique<gp::DynamicMessageFactory>();
    files_ = std::move(files);
    order_ = std::move(order);
    for (const std::string& name : loaded) Unhide(name);
    return true;
  }

  void Reset() {
    byNumber_.clear();
    factory_.reset();
    pool_ = std::make_unique<gp::DescriptorPool>();
    factory_ = std::make_unique<gp::DynamicMessageFactory>();
    files_.clear();
    order_.clear();
    hidden_.clear();
  }

  void Hide(std::string_view name) { hidden_.insert(std::string(StripDot(name))); }

  const gp::Descriptor* Message(std::string_view name) const {
    name = StripDot(name);
    if (hidden_.count(std::string(name)) != 0) return nullptr;
    return pool_->FindMessageTypeByName(std::string(name));
  }

  const gp::EnumDescriptor* Enum(std::string_view name) const {
    name = StripDot(name);
    if (hidden_.count(std::string(name)) != 0) return nullptr;
    return pool_->FindEnumTypeByName(std::string(name));
  }

  const gp::Message* Prototype(const gp::Descriptor* d) { return factory_->GetPrototype(d); }

  // A message's fields in number order, the order of the wire.
  const std::vector<const gp::FieldDescriptor*>& FieldsByNumber(const gp::Descriptor* d) {
    auto [it, added] = byNumber_.try_emplace(d);
    if (added) {
      for (int i = 0; i < d->field_count(); ++i) it->second.push_back(d->field(i));
      std::sort(it->second.begin(), it->second.end(),
                [](auto* a, auto* b) { return a->number() < b->number(); });
    }
    return it->second;
  }

  // Every visible message and enum, in load and declaration order.
  template <class Visit>
  void ForEachType(Visit&& visit) const {
    for (const std::string& name : order_) {
      const gp::FileDescriptor* f = pool_->FindFileByName(name);
      if (f == nullptr) continue;
      for (int i = 0; i < f->message_type_count(); ++i) VisitMessage(f->message_type(i), visit);
      for (int i = 0; i < f->enum_type_count(); ++i) VisitEnum(f->enum_type(i), visit);
    }
  }

 private:
  // Builds a file after its imports. An import the set lacks may be one of
  // the runtime's well-known types (a set written without --include_imports).
  bool Build(gp::DescriptorPool& pool, std::map<std::string, gp::FileDescriptorProto>& files,
             const std::string& name, std::set<std::string>& built, int depth, std::string& error) {
    if (built.count(name) != 0 || pool.FindFileByName(name) != nullptr) return true;
    auto it = files.find(name);
    if (it == files.end() && name.rfind("google/protobuf/", 0) == 0) {
      if (const gp::FileDescriptor* known = gp::DescriptorPool::generated_pool()->FindFileByName(name)) {
        known->CopyTo(&files[name]);
        it = files.find(name);
      }
    }
    if (it == files.end() || depth > kMaxDepth) {
      error = "missing or circular import '" + name + "'";
      return false;
    }
    for (const std::string& dep : it->second.dependency())
      if (!Build(pool, files, dep, built, depth + 1, error)) return false;
    CollectErrors errors;
    if (pool.BuildFileCollectingErrors(it->second, &errors) == nullptr) {
      error = errors.text.empty() ? "cannot build " + name : errors.text;
      return false;
    }
    built.insert(name);
    return true;
  }

  void Unhide(const std::string& file) {
    if (hidden_.empty()) return;
    const gp::FileDescriptor* fd = pool_->FindFileByName(file);
    if (fd == nullptr) return;
    auto show = [this](const std::string& full, const char*) { hidden_.erase(full); };
    for (int i = 0; i < fd->message_type_count(); ++i) VisitMessage(fd->message_type(i), show, true);
    for (int i = 0; i < fd->enum_type_count(); ++i) VisitEnum(fd->enum_type(i), show, true);
  }

  template <class Visit>
  void VisitMessage(const gp::Descriptor* d, Visit& visit, bool all = false) const {
    if (all || hidden_.count(d->full_name()) == 0)
      visit(d->full_name(), KindOf(d));
    for (int i = 0; i < d->nested_type_count(); ++i) VisitMessage(d->nested_type(i), visit, all);
    for (int i = 0; i < d->enum_type_count(); ++i) VisitEnum(d->enum_type(i), visit, all);
  }

  template <class Visit>
  void VisitEnum(const gp::EnumDescriptor* e, Visit& visit, bool all = false) const {
    if (all || hidden_.count(e->full_name()) == 0) visit(e->full_name(), "enum");
  }

  // The pool outlives the factory's prototypes: factory_ is declared after it.
  std::unique_ptr<gp::DescriptorPool> pool_;
  std::unique_ptr<gp::DynamicMessageFactory> factory_;
  std::map<std::string, gp::FileDescriptorProto> files_;
  std::vector<std::string> order_;
  std::set<std::string> hidden_;
  std::unordered_map<const gp::Descriptor*, std::vector<const gp::FieldDescriptor*>> byNumber_;
};

PbState& State(lua_State* L) {
  return *static_cast<PbState*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// ---- Lua table -> wire bytes ---------------------------------------------
//
// Written straight to the wire format, fields in number order as protoc and
// the generated code write them; going through a dynamic message first costs
// several times as much.

void Varint(std::string& out, uint64_t v) {
  char buf[10];
  int n = 0;
  while (v >= 0x80) {
    buf[n++] = static_cast<char>(v | 0x80);
    v >>= 7;
  }
  buf[n++] = static_cast<char>(v);
  out.append(buf, n);
}

template <class T>
void Fixed(std::string& out, T v) {
  char buf[sizeof(T)];
  std::memcpy(buf, &v, sizeof(T));  // the wire is little-endian, as is the host
  out.append(buf, sizeof(T));
}

// Puts the length of out[start..] in front of it.
void PrefixLength(std::string& out, size_t start) {
  std::string len;
  Varint(len, out.size() - start);
  out.insert(start, len);
}

enum WireType { kVarint = 0, kFixed64 = 1, kLength = 2, kStartGroup = 3, kEndGroup = 4, kFixed32 = 5 };

class Encoder {
 public:
  Encoder(lua_State* L, PbState& state) : L_(L), state_(state) {}

  bool Message(int idx, const gp::Descriptor* d, std::string& out, int depth) {
    if (depth > kMaxDepth) return Fail("nested too deep (cycle or more than 100 levels)");
    if (!lua_checkstack(L_, 6)) return Fail("out of Lua stack space");
    // Keys that name no field are never looked at, so they are skipped.
    for (const gp::FieldDescriptor* f : state_.FieldsByNumber(d)) {
      lua_pushlstring(L_, f->name().data(), f->name().size());
      if (lua_rawget(L_, idx) == LUA_TNIL) {
        lua_pop(L_, 1);
        continue;
      }
      int v = lua_gettop(L_);
      bool ok = f->is_map() ? Map(v, f, out, depth)
                            : f->is_repeated() ? Repeated(v, f, out, depth)
                                               : Value(v, f, f->has_presence() ? kAlways : kUnlessDefault, out, depth);
      if (!ok) return false;
      lua_pop(L_, 1);
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  enum Mode { kUnlessDefault, kAlways, kPacked };

  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  bool Expected(const gp::FieldDescriptor* f, const char* what, int idx) {
    return Fail("field '" + f->full_name() + "': " + what + " expected, got " +
                luaL_typename(L_, idx));
  }

  bool Repeated(int idx, const gp::FieldDescriptor* f, std::string& out, int depth) {
    if (!lua_istable(L_, idx)) return Expected(f, "array table", idx);
    lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L_, idx));
    if (f->is_packed()) {
      std::string packed;
      for (lua_Integer i = 1; i <= n; ++i) {
        lua_rawgeti(L_, idx, i);
        if (!Value(lua_gettop(L_), f, kPacked, packed, depth)) return false;
        lua_pop(L_, 1);
      }
      if (packed.empty()) return true;
      Varint(out, (static_cast<uint64_t>(f->number()) << 3) | kLength);
      Varint(out, packed.size());
      out += packed;
      return true;
    }
    for (lua_Integer i = 1; i <= n; ++i) {
      lua_rawgeti(L_, idx, i);
      if (!Value(lua_gettop(L_), f, kAlways, out, depth)) return false;
      lua_pop(L_, 1);
    }
    return true;
  }

  bool Map(int idx, const gp::FieldDescriptor* f, std::string& out, int depth) {
    if (!lua_istable(L_, idx)) return Expected(f, "map table", idx);
    const gp::FieldDescriptor* kf = f->message_type()->map_key();
    const gp::FieldDescriptor* vf = f->message_type()->map_value();
    lua_pushnil(L_);
    while (lua_next(L_, idx) != 0) {
      int v = lua_gettop(L_);
      Varint(out, (static_cast<uint64_t>(f->number()) << 3) | kLength);
      size_t start = out.size();
      if (!MapKey(v - 1, kf, out) || !Value(v, vf, kAlways, out, depth)) return false;
      PrefixLength(out, start);
      lua_pop(L_, 1);
    }
    return true;
  }

  // Table keys of a map: integer and boolean keys may also come as Lua
  // strings (as JSON-born tables have them), string keys as numbers.
  bool MapKey(int idx, const gp::FieldDescriptor* kf, std::string& out) {
    bool textKey = kf->cpp_type() == gp::FieldDescriptor::CPPTYPE_STRING;
    if (textKey == (lua_type(L_, idx) == LUA_TSTRING)) return Value(idx, kf, kAlways, out, 0);
    lua_pushvalue(L_, idx);  // converting a copy keeps the traversal key intact
    bool ok = false;
    if (textKey) {
      if (lua_type(L_, -1) != LUA_TNUMBER) {
        lua_pop(L_, 1);
        return Expected(kf, "string key", idx);
      }
      lua_tolstring(L_, -1, nullptr);
      ok = Value(lua_gettop(L_), kf, kAlways, out, 0);
    } else if (kf->cpp_type() == gp::FieldDescriptor::CPPTYPE_BOOL) {
      const char* s = lua_tostring(L_, -1);
      if (std::strcmp(s, "true") != 0 && std::strcmp(s, "false") != 0) {
        lua_pop(L_, 1);
        return Expected(kf, "boolean key", idx);
      }
      lua_pushboolean(L_, s[0] == 't');
      ok = Value(lua_gettop(L_), kf, kAlways, out, 0);
      lua_pop(L_, 1);
    } else {
      if (lua_stringtonumber(L_, lua_tostring(L_, -1)) == 0) {
        lua_pop(L_, 1);
        return Expected(kf, "integer key", idx);
      }
      ok = Value(lua_gettop(L_), kf, kAlways, out, 0);
      lua_pop(L_, 1);
    }
    lua_pop(L_, 1);
    return ok;
  }

  bool Integer(int idx, const gp::FieldDescriptor* f, lua_Integer lo, lua_Integer hi, lua_Integer& out) {
    int isnum = 0;
    if (lua_type(L_, idx) == LUA_TNUMBER) out = lua_tointegerx(L_, idx, &isnum);
    if (!isnum) return Expected(f, "integer", idx);
    if (out < lo || out > hi)
      return Fail("field '" + f->full_name() + "': " + std::to_string(out) + " out of range");
    return true;
  }

  bool EnumNumber(int idx, const gp::FieldDescriptor* f, lua_Integer& number) {
    const gp::EnumDescriptor* e = f->enum_type();
    if (lua_type(L_, idx) == LUA_TSTRING) {
      const gp::EnumValueDescriptor* v = e->FindValueByName(lua_tostring(L_, idx));
      if (v == nullptr)
        return Fail("field '" + f->full_name() + "': '" + lua_tostring(L_, idx) + "' is not a value of " +
                    e->full_name());
      number = v->number();
      return true;
    }
    if (!Integer(idx, f, INT32_MIN, INT32_MAX, number)) return false;
    // A closed (proto2) enum takes only the numbers it names.
    if (e->file()->syntax() == gp::FileDescriptor::SYNTAX_PROTO2 &&
        e->FindValueByNumber(static_cast<int>(number)) == nullptr)
      return Fail("field '" + f->full_name() + "': " + std::to_string(number) + " is not a value of " +
                  e->full_name());
    return true;
  }

  bool Value(int idx, const gp::FieldDescriptor* f, Mode mode, std::string& out, int depth) {
    constexpr lua_Integer kMin = std::numeric_limits<lua_Integer>::min();
    constexpr lua_Integer kMax = std::numeric_limits<lua_Integer>::max();
    auto tag = [&](WireType w) {
      if (mode != kPacked) Varint(out, (static_cast<uint64_t>(f->number()) << 3) | w);
    };
    lua_Integer i = 0;
    switch (f->type()) {
      case gp::FieldDescriptor::TYPE_INT32:
      case gp::FieldDescriptor::TYPE_SINT32:
      case gp::FieldDescriptor::TYPE_SFIXED32:
        if (!Integer(idx, f, INT32_MIN, INT32_MAX, i)) return false;
        break;
      case gp::FieldDescriptor::TYPE_UINT32:
      case gp::FieldDescriptor::TYPE_FIXED32:
        if (!Integer(idx, f, 0, UINT32_MAX, i)) return false;
        break;
      case gp::FieldDescriptor::TYPE_INT64:
      case gp::FieldDescriptor::TYPE_SINT64:
      case gp::FieldDescriptor::TYPE_SFIXED64:
      case gp::FieldDescriptor::TYPE_UINT64:  // above 2^63 - 1 as negative integers
      case gp::FieldDescriptor::TYPE_FIXED64:
        if (!Integer(idx, f, kMin, kMax, i)) return false;
        break;
      case gp::FieldDescriptor::TYPE_ENUM:
        if (!EnumNumber(idx, f, i)) return false;
        break;
      case gp::FieldDescriptor::TYPE_BOOL:
        if (lua_type(L_, idx) != LUA_TBOOLEAN) return Expected(f, "boolean", idx);
        i = lua_toboolean(L_, idx);
        break;
      case gp::FieldDescriptor::TYPE_FLOAT:
      case gp::FieldDescriptor::TYPE_DOUBLE: {
        if (lua_type(L_, idx) != LUA_TNUMBER) return Expected(f, "number", idx);
        double d = lua_tonumber(L_, idx);
        if (f->type() == gp::FieldDescriptor::TYPE_FLOAT) {
          float v = static_cast<float>(d);
          uint32_t bits;
          std::memcpy(&bits, &v, sizeof bits);
          if (mode == kUnlessDefault && bits == 0) return true;
          tag(kFixed32);
          Fixed(out, bits);
        } else {
          uint64_t bits;
          std::memcpy(&bits, &d, sizeof bits);
          if (mode == kUnlessDefault && bits == 0) return true;
          tag(kFixed64);
          Fixed(out, bits);
        }
        return true;
      }
      case gp::FieldDescriptor::TYPE_STRING:
      case gp::FieldDescriptor::TYPE_BYTES: {
        if (lua_type(L_, idx) != LUA_TSTRING) return Expected(f, "string", idx);
        size_t n = 0;
        const char* s = lua_tolstring(L_, idx, &n);
        if (mode == kUnlessDefault && n == 0) return true;
        tag(kLength);
        Varint(out, n);
        out.append(s, n);
        return true;
      }
      case gp::FieldDescriptor::TYPE_MESSAGE: {
        if (!lua_istable(L_, idx)) return Expected(f, "table", idx);
        tag(kLength);
        size_t start = out.size();
        if (!Message(idx, f->message_type(), out, depth + 1)) return false;
        PrefixLength(out, start);
        return true;
      }
      case gp::FieldDescriptor::TYPE_GROUP:
        if (!lua_istable(L_, idx)) return Expected(f, "table", idx);
        tag(kStartGroup);
        if (!Message(idx, f->message_type(), out, depth + 1)) return false;
        tag(kEndGroup);
        return true;
    }
    if (mode == kUnlessDefault && i == 0) return true;
    switch (f->type()) {
      case gp::FieldDescriptor::TYPE_SINT32: {
        auto n = static_cast<int32_t>(i);
        tag(kVarint);
        Varint(out, (static_cast<uint32_t>(n) << 1) ^ static_cast<uint32_t>(n >> 31));
        break;
      }
      case gp::FieldDescriptor::TYPE_SINT64:
        tag(kVarint);
        Varint(out, (static_cast<uint64_t>(i) << 1) ^ static_cast<uint64_t>(i >> 63));
        break;
      case gp::FieldDescriptor::TYPE_SFIXED32:
      case gp::FieldDescriptor::TYPE_FIXED32:
        tag(kFixed32);
        Fixed(out, static_cast<uint32_t>(i));
        break;
      case gp::FieldDescriptor::TYPE_SFIXED64:
      case gp::FieldDescriptor::TYPE_FIXED64:
        tag(kFixed64);
        Fixed(out, static_cast<uint64_t>(i));
        break;
      default:  // plain varints; negative 32-bit values are sign-extended
        tag(kVarint);
        Varint(out, static_cast<uint64_t>(i));
        break;
    }
    return true;
  }

  lua_State* L_;
  PbState& state_;
  std::string error_;
};

// ---- message -> Lua table ------------------------------------------------

void PushDefault(lua_State* L, const gp::FieldDescriptor* f);

void PushValue(lua_State* L, const gp::Message& msg, const gp::Reflection* r,
               const gp::FieldDescriptor* f, int index, std::string& scratch);

void PushMessage(lua_State* L, const gp::Message& msg, bool intoTop) {
  if (!lua_checkstack(L, 6)) throw std::runtime_error("pb.decode: message nested too deep");
  const gp::Descriptor* d = msg.GetDescriptor();
  const gp::Reflection* r = msg.GetReflection();
  if (!intoTop) lua_createtable(L, 0, d->field_count());
  std::string scratch;
  for (int i = 0; i < d->field_count(); ++i) {
    const gp::FieldDescriptor* f = d->field(i);
    if (f->is_map()) {
      const gp::FieldDescriptor* kf = f->message_type()->map_key();
      const gp::FieldDescriptor* vf = f->message_type()->map_value();
      int n = r->FieldSize(msg, f);
      lua_createtable(L, 0, n);
      for (int j = 0; j < n; ++j) {
        const gp::Message& entry = r->GetRepeatedMessage(msg, f, j);
        const gp::Reflection* er = entry.GetReflection();
        PushValue(L, entry, er, kf, -1, scratch);
        PushValue(L, entry, er, vf, -1, scratch);
        lua_rawset(L, -3);
      }
    } else if (f->is_repeated()) {
      int n = r->FieldSize(msg, f);
      lua_createtable(L, n, 0);
      for (int j = 0; j < n; ++j) {
        PushValue(L, msg, r, f, j, scratch);
        lua_rawseti(L, -2, j + 1);
      }
    } else if (f->has_presence() && !r->HasField(msg, f)) {
      continue;
    } else {
      PushValue(L, msg, r, f, -1, scratch);
    }
    lua_setfield(L, -2, f->name().c_str());
  }
}

void PushEnum(lua_State* L, const gp::EnumDescriptor* e, int number) {
  const gp::EnumValueDescriptor* v = e->FindValueByNumber(number);
  if (v != nullptr)
    lua_pushstring(L, v->name().c_str());
  else
    lua_pushinteger(L, number);
}

// index < 0: the singular field.
void PushValue(lua_State* L, const gp::Message& msg, const gp::Reflection* r,
               const gp::FieldDescriptor* f, int index, std::string& scratch) {
  bool rep = index >= 0;
  switch (f->cpp_type()) {
    case gp::FieldDescriptor::CPPTYPE_INT32:
      lua_pushinteger(L, rep ? r->GetRepeatedInt32(msg, f, index) : r->GetInt32(msg, f));
      return;
    case gp::FieldDescriptor::CPPTYPE_UINT32:
      lua_pushinteger(L, rep ? r->GetRepeatedUInt32(msg, f, index) : r->GetUInt32(msg, f));
      return;
    case gp::FieldDescriptor::CPPTYPE_INT64:
      lua_pushinteger(L, rep ? r->GetRepeatedInt64(msg, f, index) : r->GetInt64(msg, f));
      return;
    case gp::FieldDescriptor::CPPTYPE_UINT64:
      lua_pushinteger(L, static_cast<lua_Integer>(rep ? r->GetRepeatedUInt64(msg, f, index)
                                                      : r->GetUInt64(msg, f)));
      return;
    case gp::FieldDescriptor::CPPTYPE_DOUBLE:
      lua_pushnumber(L, rep ? r->GetRepeatedDouble(msg, f, index) : r->GetDouble(msg, f));
      return;
    case gp::FieldDescriptor::CPPTYPE_FLOAT:
      lua_pushnumber(L, rep ? r->GetRepeatedFloat(msg, f, index) : r->GetFloat(msg, f));
      return;
    case gp::FieldDescriptor::CPPTYPE_BOOL:
      lua_pushboolean(L, rep ? r->GetRepeatedBool(msg, f, index) : r->GetBool(msg, f));
      return;
    case gp::FieldDescriptor::CPPTYPE_STRING: {
      const std::string& s = rep ? r->GetRepeatedStringReference(msg, f, index, &scratch)
                                 : r->GetStringReference(msg, f, &scratch);
      lua_pushlstring(L, s.data(), s.size());
      return;
    }
    case gp::FieldDescriptor::CPPTYPE_ENUM:
      PushEnum(L, f->enum_type(), rep ? r->GetRepeatedEnumValue(msg, f, index) : r->GetEnumValue(msg, f));
      return;
    case gp::FieldDescriptor::CPPTYPE_MESSAGE:
      PushMessage(L, rep ? r->GetRepeatedMessage(msg, f, index) : r->GetMessage(msg, f), false);
      return;
  }
  lua_pushnil(L);
}

// The value an unset singular field reads as; nil for messages.
void PushDefault(lua_State* L, const gp::FieldDescriptor* f) {
  switch (f->cpp_type()) {
    case gp::FieldDescriptor::CPPTYPE_INT32: lua_pushinteger(L, f->default_value_int32()); return;
    case gp::FieldDescriptor::CPPTYPE_UINT32: lua_pushinteger(L, f->default_value_uint32()); return;
    case gp::FieldDescriptor::CPPTYPE_INT64: lua_pushinteger(L, f->default_value_int64()); return;
    case gp::FieldDescriptor::CPPTYPE_UINT64:
      lua_pushinteger(L, static_cast<lua_Integer>(f->default_value_uint64()));
      return;
    case gp::FieldDescriptor::CPPTYPE_DOUBLE: lua_pushnumber(L, f->default_value_double()); return;
    case gp::FieldDescriptor::CPPTYPE_FLOAT: lua_pushnumber(L, f->default_value_float()); return;
    case gp::FieldDescriptor::CPPTYPE_BOOL: lua_pushboolean(L, f->default_value_bool()); return;
    case gp::FieldDescriptor::CPPTYPE_STRING:
      lua_pushlstring(L, f->default_value_string().data(), f->default_value_string().size());
      return;
    case gp::FieldDescriptor::CPPTYPE_ENUM:
      lua_pushstring(L, f->default_value_enum()->name().c_str());
      return;
    case gp::FieldDescriptor::CPPTYPE_MESSAGE: break;
  }
  lua_pushnil(L);
}

// ---- module functions ----------------------------------------------------

// load and loadfile answer false and a message, not nil.
int LoadFailure(lua_State* L, const std::string& message) {
  platform::Debug::LogError(message);
  lua_pushboolean(L, 0);
  lua_pushlstring(L, message.data(), message.size());
  return 2;
}

int LoadResult(lua_State* L, const std::string& bytes, const char* where) {
  std::string error;
  if (!State(L).Load(bytes, error)) return LoadFailure(L, std::string(where) + ": " + error);
  lua_pushboolean(L, 1);
  return 1;
}

int l_load(lua_State* L) {
  size_t len = 0;
  const char* bytes = luaL_checklstring(L, 1, &len);
  return extlibs::Guarded(L, [&] { return LoadResult(L, std::string(bytes, len), "pb.load"); });
}

int l_loadfile(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  return extlibs::Guarded(L, [&] {
    std::optional<std::vector<std::uint8_t>> bytes = platform::Files::ReadAllBytes(path);
    if (!bytes) return LoadFailure(L, std::string("pb.loadfile: cannot read ") + path);
    return LoadResult(L, std::string(bytes->begin(), bytes->end()), "pb.loadfile");
  });
}

int l_encode(lua_State* L) {
  const char* type = luaL_checkstring(L, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  return extlibs::Guarded(L, [&] {
    const gp::Descriptor* d = State(L).Message(type);
    if (d == nullptr) return extlibs::Failure(L, std::string("pb.encode: unknown type '") + type + "'");
    Encoder enc(L, State(L));
    std::string out;
    int top = lua_gettop(L);
    bool ok = enc.Message(2, d, out, 0);
    lua_settop(L, top);
    if (!ok) return extlibs::Failure(L, "pb.encode: " + enc.error());
    lua_pushlstring(L, out.data(), out.size());
    return 1;
  });
}

int l_decode(lua_State* L) {
  const char* type = luaL_checkstring(L, 1);
  size_t len = 0;
  const char* bytes = luaL_optlstring(L, 2, "", &len);
  bool into = !lua_isnoneornil(L, 3);
  if (into) luaL_checktype(L, 3, LUA_TTABLE);
  lua_settop(L, 3);
  return extlibs::Guarded(L, [&] {
    const gp::Descriptor* d = State(L).Message(type);
    if (d == nullptr) return extlibs::Failure(L, std::string("pb.decode: unknown type '") + type + "'");
    alignas(16) char block[8192];
    gp::ArenaOptions options;
    options.initial_block = block;
    options.initial_block_size = sizeof block;
    gp::Arena arena(options);
    gp::Message* msg = State(L).Prototype(d)->New(&arena);
    if (!msg->ParsePartialFromArray(bytes, static_cast<int>(len)))
      return extlibs::Failure(L, std::string("pb.decode: malformed bytes for type '") + type + "'");
    if (into) lua_pushvalue(L, 3);
    PushMessage(L, *msg, into);
    return 1;
  });
}

int l_clear(lua_State* L) {
  const char* type = luaL_optstring(L, 1, nullptr);
  return extlibs::Guarded(L, [&] {
    if (type == nullptr)
      State(L).Reset();
    else
      State(L).Hide(type);
    return 0;
  });
}

// ".full.Name", "Name", kind.
int PushTypeInfo(lua_State* L, const std::string& fullName, const char* kind) {
  lua_pushstring(L, Dotted(fullName).c_str());
  std::string_view simple = platform::SimpleTypeName(fullName);
  lua_pushlstring(L, simple.data(), simple.size());
  lua_pushstring(L, kind);
  return 3;
}

// type(name) -> ".full.Name", "Name", "message" | "enum" | "map"; nil if unknown.
int l_type(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  return extlibs::Guarded(L, [&] {
    PbState& s = State(L);
    if (const gp::Descriptor* d = s.Message(name)) return PushTypeInfo(L, d->full_name(), KindOf(d));
    if (const gp::EnumDescriptor* e = s.Enum(name)) return PushTypeInfo(L, e->full_name(), "enum");
    lua_pushnil(L);
    return 1;
  });
}

int TypesNext(lua_State* L) {
  lua_Integer i = lua_tointeger(L, lua_upvalueindex(2));
  if (lua_rawgeti(L, lua_upvalueindex(1), 3 * i + 1) == LUA_TNIL) return 1;
  lua_rawgeti(L, lua_upvalueindex(1), 3 * i + 2);
  lua_rawgeti(L, lua_upvalueindex(1), 3 * i + 3);
  lua_pushinteger(L, i + 1);
  lua_replace(L, lua_upvalueindex(2));
  return 3;
}

// types() -> iterator of (".full.Name", "Name", kind) over every loaded type.
int l_types(lua_State* L) {
  lua_newtable(L);
  extlibs::Guarded(L, [&] {
    lua_Integer n = 0;
    State(L).ForEachType([&](const std::string& full, const char* kind) {
      PushTypeInfo(L, full, kind);
      lua_rawseti(L, -4, n + 3);
      lua_rawseti(L, -3, n + 2);
      lua_rawseti(L, -2, n + 1);
      n += 3;
    });
    return 0;
  });
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, TypesNext, 2);
  return 1;
}

const char* LabelOf(const gp::FieldDescriptor* f) {
  if (f->is_map()) return "map";
  if (f->is_repeated()) return f->is_packed() ? "packed" : "repeated";
  return f->is_required() ? "required" : "optional";
}

// name, number, type, default, label, oneof name.
int PushFieldInfo(lua_State* L, const gp::FieldDescriptor* f) {
  lua_pushstring(L, f->name().c_str());
  lua_pushinteger(L, f->number());
  if (f->message_type() != nullptr)
    lua_pushstring(L, Dotted(f->message_type()->full_name()).c_str());
  else if (f->enum_type() != nullptr)
    lua_pushstring(L, Dotted(f->enum_type()->full_name()).c_str());
  else
    lua_pushstring(L, f->type_name());
  if (f->is_repeated())
    lua_pushnil(L);
  else
    PushDefault(L, f);
  lua_pushstring(L, LabelOf(f));
  const gp::OneofDescriptor* o = f->real_containing_oneof();
  if (o != nullptr)
    lua_pushstring(L, o->name().c_str());
  else
    lua_pushnil(L);
  return 6;
}

const gp::FieldDescriptor* FindField(lua_State* L, const gp::Descriptor* d, int idx) {
  if (lua_type(L, idx) == LUA_TNUMBER) return d->FindFieldByNumber(static_cast<int>(lua_tointeger(L, idx)));
  return d->FindFieldByName(lua_tostring(L, idx));
}

// field(type, name_or_number) -> the field's description, or nil.
int l_field(lua_State* L) {
  const char* type = luaL_checkstring(L, 1);
  if (lua_type(L, 2) != LUA_TNUMBER) luaL_checkstring(L, 2);
  return extlibs::Guarded(L, [&] {
    const gp::Descriptor* d = State(L).Message(type);
    const gp::FieldDescriptor* f = d != nullptr ? FindField(L, d, 2) : nullptr;
    if (f == nullptr) {
      lua_pushnil(L);
      return 1;
    }
    return PushFieldInfo(L, f);
  });
}

// Upvalues: the state, the type name, the next field index.
int FieldsNext(lua_State* L) {
  const char* type = lua_tostring(L, lua_upvalueindex(2));
  lua_Integer i = lua_tointeger(L, lua_upvalueindex(3));
  return extlibs::Guarded(L, [&] {
    const gp::Descriptor* d = State(L).Message(type);
    if (d == nullptr || i >= d->field_count()) return 0;
    lua_pushinteger(L, i + 1);
    lua_replace(L, lua_upvalueindex(3));
    return PushFieldInfo(L, d->field(static_cast<int>(i)));
  });
}

// fields(type) -> iterator of field descriptions in declaration order.
int l_fields(lua_State* L) {
  luaL_checkstring(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushvalue(L, 1);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, FieldsNext, 3);
  return 1;
}

// enum(type, name_or_number) -> the number of a name, or the name of a number.
int l_enum(lua_State* L) {
  const char* type = luaL_checkstring(L, 1);
  if (lua_type(L, 2) != LUA_TNUMBER) luaL_checkstring(L, 2);
  return extlibs::Guarded(L, [&] {
    const gp::EnumDescriptor* e = State(L).Enum(type);
    const gp::EnumValueDescriptor* v = nullptr;
    if (e != nullptr)
      v = lua_type(L, 2) == LUA_TNUMBER ? e->FindValueByNumber(static_cast<int>(lua_tointeger(L, 2)))
                                        : e->FindValueByName(lua_tostring(L, 2));
    if (v == nullptr)
      lua_pushnil(L);
    else if (lua_type(L, 2) == LUA_TNUMBER)
      lua_pushstring(L, v->name().c_str());
    else
      lua_pushinteger(L, v->number());
    return 1;
  });
}

// defaults(type) -> table of the defaults of its singular non-message fields.
int l_defaults(lua_State* L) {
  const char* type = luaL_checkstring(L, 1);
  return extlibs::Guarded(L, [&] {
    const gp::Descriptor* d = State(L).Message(type);
    if (d == nullptr) {
      lua_pushnil(L);
      return 1;
    }
    lua_createtable(L, 0, d->field_count());
    for (int i = 0; i < d->field_count(); ++i) {
      const gp::FieldDescriptor* f = d->field(i);
      if (f->is_repeated() || f->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) continue;
      PushDefault(L, f);
      lua_setfield(L, -2, f->name().c_str());
    }
    return 1;
  });
}

// The runtime's own diagnostics (invalid UTF-8 in a string field, say) go to
// the host log like everything else.
void RouteRuntimeLog(gp::LogLevel level, const char* file, int line, const std::string& message) {
  std::string text = "protobuf: " + message + " (" + file + ":" + std::to_string(line) + ")";
  if (level >= gp::LOGLEVEL_ERROR)
    platform::Debug::LogError(text);
  else if (level == gp::LOGLEVEL_WARNING)
    platform::Debug::LogWarning(text);
  else
    platform::Debug::Log(text);
}

int l_gc(lua_State* L) {
  static_cast<PbState*>(luaL_checkudata(L, 1, kStateType))->~PbState();
  return 0;
}

}  // namespace

extern "C" int luaopen_pb(lua_State* L) {
  static const luaL_Reg kFuncs[] = {
      {"load", l_load},       {"loadfile", l_loadfile}, {"encode", l_encode}, {"decode", l_decode},
      {"clear", l_clear},     {"type", l_type},         {"types", l_types},   {"field", l_field},
      {"fields", l_fields},   {"enum", l_enum},         {"defaults", l_defaults},
      {nullptr, nullptr},
  };
  lua_createtable(L, 0, 12);
  void* mem = lua_newuserdatauv(L, sizeof(PbState), 0);
  extlibs::Guarded(L, [&] {
    static std::once_flag routed;
    std::call_once(routed, [] { gp::SetLogHandler(RouteRuntimeLog); });
    new (mem) PbState();
    return 0;
  });
  if (luaL_newmetatable(L, kStateType)) {
    lua_pushcfunction(L, l_gc);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  luaL_setfuncs(L, kFuncs, 1);
  return 1;
}
