// The "pb" Lua module: protocol buffers from Lua tables and back, driven by
// schemas loaded at run time (serialized FileDescriptorSets, as protoc and
// the Lua schema compilers write them).
//
// The type state is our own: every message and enum by full name, each field
// pre-resolved to its kind, its number and a cached Lua string for its name.
// A name a schema refers to before it is loaded gets an empty placeholder
// that its later load fills in, so files load in any order and each load adds
// to what is there. Decoding runs once over the bytes straight into Lua
// tables; encoding walks the tables once, writing the bodies and noting each
// nested message's length, then writes the final bytes with the lengths in
// place into a buffer of exactly that size.
//
// Conventions for the scripts: messages are tables keyed by field name, the
// name of a oneof holds the name of its member that is set, repeated fields
// are arrays, maps are tables, enums are names (a number for one the enum
// does not name), 64-bit integers are Lua integers (or "#"-prefixed strings,
// by option). Encoding and decoding raise errors; only load answers false.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "extlibs/ExtLibs.h"
#include "extlibs/LuaGuard.h"
#include "extlibs/LuaPbWire.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace gp = google::protobuf;

namespace {

using extlibs::pbwire::VarintSize;

constexpr int kMaxDepth = 100;
constexpr const char* kStateMt = "pb.State";
constexpr const char* kModuleMt = "quor.pb.module";
constexpr const char* kVersion = "0.5.0";

// Uservalues of a state: Lua-side data keyed by name index or type id.
// kUvCache holds what is derived from the types (default tables and their
// metatables) and is dropped whenever they change.
enum { kUvNames = 1, kUvHooks, kUvEncHooks, kUvDefaults, kUvTypes, kUvMetas, kUvCache, kUvCount = kUvCache };

// The field kinds, numbered as descriptor.proto numbers them.
enum Kind : uint8_t {
  kNone = 0, kDouble = 1, kFloat, kInt64, kUint64, kInt32, kFixed64, kFixed32, kBool, kString,
  kGroup, kMessage, kBytes, kUint32, kEnum, kSfixed32, kSfixed64, kSint32, kSint64,
};

const char* const kKindNames[] = {
    "",       "double", "float",  "int64",    "uint64",   "int32",  "fixed64",
    "fixed32", "bool",  "string", "group",    "message",  "bytes",  "uint32",
    "enum",   "sfixed32", "sfixed64", "sint32", "sint64",
};

struct Type;

struct Field {
  std::string name;
  int nameRef = 0;  // index of the cached name string
  int32_t number = 0;
  uint8_t kind = kNone;  // kNone: a named type, message or enum once loaded
  bool repeated = false;
  bool packed = false;
  bool presence = false;  // written even when zero
  bool extension = false;
  bool utf8 = false;       // a proto3 string: checked on decode
  int index = 0;           // declaration position
  int oneof = -1;          // real oneofs only
  int oneofDecl = -1;      // as declared, for introspection
  Type* sub = nullptr;
  uint8_t ek = kNone;   // the kind as of the last load: kind, or what sub turned out to be
  bool isMap = false;   // likewise
  bool hasDefault = false;
  std::string defaultText;
};

struct EnumValue {
  std::string name;
  int nameRef = 0;
  int32_t number = 0;
};

struct Type {
  std::string name;  // full name without the leading dot
  int id = 0;
  bool defined = false;
  bool isEnum = false;
  bool isMap = false;
  bool proto3 = false;
  bool decHook = false;
  bool encHook = false;
  bool customDefaults = false;
  std::vector<std::unique_ptr<Field>> fields;  // declaration order
  std::vector<Field*> sorted;                  // number order
  std::vector<Field*> direct;                  // small numbers straight to their field
  std::vector<std::string> oneofs;
  std::vector<int> oneofRefs;
  std::vector<EnumValue> values;
  std::unordered_map<int32_t, int> valueByNumber;  // first value of each number

  Field* Find(uint32_t number) const {
    if (number < direct.size()) return direct[number];
    auto it = std::lower_bound(sorted.begin(), sorted.end(), number,
                               [](const Field* f, uint32_t n) { return static_cast<uint32_t>(f->number) < n; });
    return it != sorted.end() && static_cast<uint32_t>((*it)->number) == number ? *it : nullptr;
  }

  Field* FindName(std::string_view n) const {
    for (const auto& f : fields)
      if (f->name == n) return f.get();
    return nullptr;
  }

  const EnumValue* ValueByName(std::string_view n) const {
    for (const EnumValue& v : values)
      if (v.name == n) return &v;
    return nullptr;
  }

  const EnumValue* ValueByNumber(int32_t n) const {
    auto it = valueByNumber.find(n);
    return it == valueByNumber.end() ? nullptr : &values[static_cast<size_t>(it->second)];
  }

  void Reindex() {
    sorted.clear();
    direct.clear();
    int maxSmall = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
      fields[i]->index = static_cast<int>(i);
      sorted.push_back(fields[i].get());
      if (fields[i]->number < 256) maxSmall = std::max(maxSmall, fields[i]->number);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->number < b->number; });
    direct.assign(static_cast<size_t>(maxSmall) + 1, nullptr);
    for (Field* f : sorted)
      if (f->number >= 0 && f->number <= maxSmall && direct[static_cast<size_t>(f->number)] == nullptr)
        direct[static_cast<size_t>(f->number)] = f;
    valueByNumber.clear();
    for (size_t i = 0; i < values.size(); ++i) valueByNumber.try_emplace(values[i].number, static_cast<int>(i));
  }

  void Undefine() {
    std::erase_if(fields, [](const auto& f) { return !f->extension; });
    values.clear();
    oneofs.clear();
    oneofRefs.clear();
    defined = isEnum = isMap = proto3 = false;
    Reindex();
  }
};

inline bool IsMap(const Field* f) { return f->isMap; }

inline uint8_t KindOf(const Field* f) { return f->ek; }

// Settles what each field's named type turned out to be (after every change
// of the type state).
void Settle(Field* f) {
  f->ek = f->kind != kNone ? f->kind : static_cast<uint8_t>(f->sub != nullptr && f->sub->isEnum ? kEnum : kMessage);
  f->isMap = f->repeated && f->sub != nullptr && f->sub->isMap;
}

inline bool Packable(uint8_t k) { return k != kString && k != kBytes && k != kMessage && k != kGroup; }

inline int WireOf(uint8_t k) {
  switch (k) {
    case kDouble: case kFixed64: case kSfixed64: return 1;
    case kFloat: case kFixed32: case kSfixed32: return 5;
    case kString: case kBytes: case kMessage: return 2;
    case kGroup: return 3;
    default: return 0;
  }
}

// Everything one state has loaded.
struct PbState {
  std::unordered_map<std::string, std::unique_ptr<Type>> types;
  std::vector<Type*> order;  // defined types in load order
  std::set<std::string> files;
  std::unordered_map<std::string, int> nameIds;
  int nextName = 1;
  int nextType = 1;

  Type* Get(std::string_view name) {
    if (!name.empty() && name.front() == '.') name.remove_prefix(1);
    auto it = types.find(std::string(name));
    if (it != types.end()) return it->second.get();
    auto t = std::make_unique<Type>();
    t->name = std::string(name);
    t->id = nextType++;
    Type* raw = t.get();
    types.emplace(raw->name, std::move(t));
    return raw;
  }

  Type* Find(std::string_view name) const {
    if (!name.empty() && name.front() == '.') name.remove_prefix(1);
    auto it = types.find(std::string(name));
    return it != types.end() && it->second->defined ? it->second.get() : nullptr;
  }

  void Clear() {
    types.clear();
    order.clear();
    files.clear();
  }
};

struct Options {
  bool enumAsValue = false;
  int int64Mode = 0;  // 0 integer, 1 "#" decimal string, 2 "#0x" hex string
  int defaults = 0;   // 0 auto, 1 none, 2 use, 3 metatable
  bool hooks = false;
  bool encHooks = false;
  bool encodeDefaults = false;
  bool decodeDefaultArray = false;
  bool decodeDefaultMessage = false;
};

// The module's own data: the current state and the options. The current
// state's userdata is the module userdata's uservalue.
struct Mark {
  size_t at;     // offset in the body where the length goes
  uint32_t len;  // the length
};

struct Module {
  PbState* cur = nullptr;
  Options opt;
  std::string body;  // the encoder's first pass
  std::vector<Mark> marks;
  std::string out;  // its result
};

Module& Mod(lua_State* L) { return *static_cast<Module*>(lua_touserdata(L, lua_upvalueindex(1))); }

int StateGc(lua_State* L) {
  auto* s = static_cast<PbState*>(luaL_checkudata(L, 1, kStateMt));
  s->~PbState();
  return 0;
}

// Pushes a new, empty state userdata.
PbState* NewState(lua_State* L) {
  void* mem = lua_newuserdatauv(L, sizeof(PbState), kUvCount);
  PbState* s = nullptr;
  extlibs::Guarded(L, [&] {
    s = new (mem) PbState();
    return 0;
  });
  luaL_setmetatable(L, kStateMt);
  for (int i = 1; i <= kUvCount; ++i) {
    lua_newtable(L);
    lua_setiuservalue(L, -2, i);
  }
  return s;
}

// Pushes the current state's userdata (making one if pb.state(nil) dropped it).
PbState* PushState(lua_State* L) {
  Module& m = Mod(L);
  if (lua_getiuservalue(L, lua_upvalueindex(1), 1) == LUA_TUSERDATA && m.cur != nullptr)
    return m.cur;
  lua_pop(L, 1);
  m.cur = NewState(L);
  lua_pushvalue(L, -1);
  lua_setiuservalue(L, lua_upvalueindex(1), 1);
  return m.cur;
}

// After any change of the types: gives every name without a cached Lua
// string one, settles field kinds and drops what was derived from the types.
void InternNames(lua_State* L, PbState& s, int st) {
  lua_newtable(L);
  lua_setiuservalue(L, st, kUvCache);
  lua_getiuservalue(L, st, kUvNames);
  int names = lua_gettop(L);
  auto intern = [&](const std::string& n, int& ref) {
    if (ref != 0) return;
    auto [it, added] = s.nameIds.try_emplace(n, s.nextName);
    if (added) {
      ++s.nextName;
      lua_pushlstring(L, n.data(), n.size());
      lua_rawseti(L, names, it->second);
    }
    ref = it->second;
  };
  for (auto& [name, t] : s.types) {
    for (auto& f : t->fields) {
      intern(f->name, f->nameRef);
      Settle(f.get());
    }
    t->oneofRefs.resize(t->oneofs.size(), 0);
    for (size_t i = 0; i < t->oneofs.size(); ++i) intern(t->oneofs[i], t->oneofRefs[i]);
    for (EnumValue& v : t->values) intern(v.name, v.nameRef);
  }
  lua_pop(L, 1);
}

// ---- loading ---------------------------------------------------------------

class Loader {
 public:
  explicit Loader(PbState& s) : s_(s) {}

  void Load(gp::FileDescriptorSet& set) {
    // Files a set leaves out that the runtime knows (well-known types).
    std::set<std::string> inSet;
    for (const auto& f : set.file()) inSet.insert(f.name());
    for (int i = 0; i < set.file_size(); ++i)
      for (const std::string& dep : set.file(i).dependency())
        if (inSet.count(dep) == 0 && s_.files.count(dep) == 0 && dep.rfind("google/protobuf/", 0) == 0)
          if (const gp::FileDescriptor* known = gp::DescriptorPool::generated_pool()->FindFileByName(dep)) {
            known->CopyTo(set.add_file());
            inSet.insert(dep);
          }
    for (const auto& f : set.file()) Collect(f);
    for (const auto& f : set.file()) File(f);
  }

 private:
  static std::string Join(const std::string& scope, const std::string& name) {
    return scope.empty() ? name : scope + "." + name;
  }

  void CollectMessage(const gp::DescriptorProto& m, const std::string& scope) {
    std::string full = Join(scope, m.name());
    known_.insert(full);
    for (const auto& n : m.nested_type()) CollectMessage(n, full);
    for (const auto& e : m.enum_type()) known_.insert(Join(full, e.name()));
  }

  void Collect(const gp::FileDescriptorProto& f) {
    for (const auto& m : f.message_type()) CollectMessage(m, f.package());
    for (const auto& e : f.enum_type()) known_.insert(Join(f.package(), e.name()));
  }

  // A name as the schema writes it: ".full.Name", or relative to the scope
  // (innermost first, as the language resolves it).
  Type* Resolve(const std::string& name, const std::string& scope) {
    if (!name.empty() && name.front() == '.') return s_.Get(name);
    std::string sc = scope;
    while (true) {
      std::string candidate = Join(sc, name);
      if (known_.count(candidate) != 0 || s_.Find(candidate) != nullptr) return s_.Get(candidate);
      if (sc.empty()) break;
      size_t dot = sc.rfind('.');
      sc = dot == std::string::npos ? std::string() : sc.substr(0, dot);
    }
    return s_.Get(name);
  }

  std::unique_ptr<Field> MakeField(const gp::FieldDescriptorProto& fd, const std::string& scope, bool proto3) {
    auto f = std::make_unique<Field>();
    f->name = fd.name();
    f->number = fd.number();
    f->kind = fd.has_type() ? static_cast<uint8_t>(fd.type()) : static_cast<uint8_t>(kNone);
    bool named = f->kind == kNone || f->kind == kEnum || f->kind == kMessage || f->kind == kGroup;
    if (named && !fd.type_name().empty()) f->sub = Resolve(fd.type_name(), scope);
    if (f->kind == kNone && f->sub == nullptr) f->kind = kMessage;
    f->repeated = fd.label() == gp::FieldDescriptorProto::LABEL_REPEATED;
    if (f->repeated && Packable(f->kind == kNone ? static_cast<uint8_t>(kEnum) : f->kind))
      f->packed = fd.options().has_packed() ? fd.options().packed() : proto3;
    f->presence = !proto3 || fd.proto3_optional() || fd.has_oneof_index() || f->kind == kMessage ||
                  f->kind == kGroup || f->kind == kNone;
    f->utf8 = proto3 && f->kind == kString;
    if (fd.has_oneof_index()) f->oneofDecl = fd.oneof_index();
    if (fd.has_default_value()) {
      f->hasDefault = true;
      f->defaultText = fd.default_value();
    }
    return f;
  }

  void Extension(const gp::FieldDescriptorProto& fd, const std::string& scope, bool proto3) {
    Type* ext = Resolve(fd.extendee(), scope);
    auto f = MakeField(fd, scope, proto3);
    f->extension = true;
    f->presence = true;
    std::erase_if(ext->fields, [&](const auto& g) { return g->number == f->number; });
    ext->fields.push_back(std::move(f));
    ext->Reindex();
  }

  void Message(const gp::DescriptorProto& m, const std::string& scope, bool proto3) {
    std::string full = Join(scope, m.name());
    Type* t = s_.Get(full);
    if (!t->defined) s_.order.push_back(t);
    t->Undefine();
    t->defined = true;
    t->proto3 = proto3;
    t->isMap = m.options().map_entry();
    std::vector<bool> synthetic(static_cast<size_t>(m.oneof_decl_size()), false);
    for (const auto& fd : m.field())
      if (fd.proto3_optional() && fd.has_oneof_index() && fd.oneof_index() < m.oneof_decl_size())
        synthetic[static_cast<size_t>(fd.oneof_index())] = true;
    std::vector<int> real(static_cast<size_t>(m.oneof_decl_size()), -1);
    for (int i = 0; i < m.oneof_decl_size(); ++i)
      if (!synthetic[static_cast<size_t>(i)]) {
        real[static_cast<size_t>(i)] = static_cast<int>(t->oneofs.size());
        t->oneofs.push_back(m.oneof_decl(i).name());
      }
    for (const auto& fd : m.field()) {
      auto f = MakeField(fd, full, proto3);
      if (fd.has_oneof_index() && fd.oneof_index() >= 0 && fd.oneof_index() < m.oneof_decl_size())
        f->oneof = real[static_cast<size_t>(fd.oneof_index())];
      std::erase_if(t->fields, [&](const auto& g) { return g->number == f->number; });
      t->fields.push_back(std::move(f));
    }
    t->Reindex();
    for (const auto& n : m.nested_type()) Message(n, full, proto3);
    for (const auto& e : m.enum_type()) Enum(e, full);
    for (const auto& x : m.extension()) Extension(x, full, proto3);
  }

  void Enum(const gp::EnumDescriptorProto& e, const std::string& scope) {
    Type* t = s_.Get(Join(scope, e.name()));
    if (!t->defined) s_.order.push_back(t);
    t->Undefine();
    t->defined = true;
    t->isEnum = true;
    for (const auto& v : e.value()) t->values.push_back({v.name(), 0, v.number()});
    t->Reindex();
  }

  void File(const gp::FileDescriptorProto& f) {
    bool proto3 = f.syntax() == "proto3";
    s_.files.insert(f.name());
    for (const auto& m : f.message_type()) Message(m, f.package(), proto3);
    for (const auto& e : f.enum_type()) Enum(e, f.package());
    for (const auto& x : f.extension()) Extension(x, f.package(), proto3);
  }

  PbState& s_;
  std::set<std::string> known_;
};

// ---- 64-bit values as "#" strings --------------------------------------------

// "#123", "#-5", "#0x7b": the forms every function accepts for an integer.
bool ParseHashInteger(const char* s, size_t n, int64_t& out) {
  if (n < 2 || s[0] != '#') return false;
  size_t i = 1;
  bool neg = false;
  if (s[i] == '-' || s[i] == '+') neg = s[i++] == '-';
  int base = 10;
  if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= n) return false;
  uint64_t v = 0;
  for (; i < n; ++i) {
    int d;
    char c = s[i];
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    if (v > (std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base))
      return false;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  out = static_cast<int64_t>(neg ? 0 - v : v);
  return true;
}

void PushInteger64(lua_State* L, const Options& o, uint64_t bits, bool isSigned) {
  int64_t sv = static_cast<int64_t>(bits);
  if (o.int64Mode == 0 || (isSigned ? (sv >= 0 && sv <= 0xFFFFFFFFll) : bits <= 0xFFFFFFFFull)) {
    lua_pushinteger(L, static_cast<lua_Integer>(bits));
    return;
  }
  char buf[40];
  bool neg = isSigned && sv < 0;
  uint64_t mag = neg ? 0 - bits : bits;
  if (o.int64Mode == 1)
    std::snprintf(buf, sizeof buf, "#%s%" PRIu64, neg ? "-" : "", mag);
  else
    std::snprintf(buf, sizeof buf, "#%s0x%" PRIx64, neg ? "-" : "", mag);
  lua_pushstring(L, buf);
}

// ---- defaults ----------------------------------------------------------------

// Whether a field appears in its type's default table.
bool InDefaults(const Type* t, const Field* f) {
  if (f->repeated || KindOf(f) == kMessage || KindOf(f) == kGroup) return false;
  return !t->proto3 || !f->presence;
}

int64_t ParseInt(const std::string& s, bool& ok) {
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  ok = errno == 0 && end != s.c_str() && *end == '\0';
  return v;
}

// The value a field reads as when absent; the schema's default text is taken
// leniently (a compiler may write one that is not a value, which reads as none).
void PushDefault(lua_State* L, const Options& o, const Field* f, int names) {
  uint8_t k = KindOf(f);
  bool ok = false;
  switch (k) {
    case kDouble: case kFloat: {
      double d = 0.0;
      if (f->hasDefault) {
        const std::string& s = f->defaultText;
        if (s == "inf") d = HUGE_VAL;
        else if (s == "-inf") d = -HUGE_VAL;
        else if (s == "nan") d = std::nan("");
        else {
          char* end = nullptr;
          double v = std::strtod(s.c_str(), &end);
          if (end != s.c_str() && *end == '\0') d = v;
        }
      }
      lua_pushnumber(L, k == kFloat ? static_cast<double>(static_cast<float>(d)) : d);
      return;
    }
    case kBool:
      lua_pushboolean(L, f->hasDefault && f->defaultText == "true");
      return;
    case kString: case kBytes:
      if (f->hasDefault && f->defaultText != "nil")
        lua_pushlstring(L, f->defaultText.data(), f->defaultText.size());
      else
        lua_pushliteral(L, "");
      return;
    case kEnum: {
      const Type* e = f->sub;
      const EnumValue* v = nullptr;
      if (e != nullptr && f->hasDefault) v = e->ValueByName(f->defaultText);
      if (v == nullptr && e != nullptr && !e->values.empty()) v = &e->values.front();
      if (v == nullptr) lua_pushinteger(L, 0);
      else if (o.enumAsValue) lua_pushinteger(L, v->number);
      else lua_rawgeti(L, names, v->nameRef);
      return;
    }
    case kUint64: case kFixed64: {
      uint64_t v = 0;
      if (f->hasDefault) {
        errno = 0;
        char* end = nullptr;
        unsigned long long u = std::strtoull(f->defaultText.c_str(), &end, 0);
        if (errno == 0 && end != f->defaultText.c_str() && *end == '\0') v = u;
      }
      PushInteger64(L, o, v, false);
      return;
    }
    default: {
      int64_t v = f->hasDefault ? ParseInt(f->defaultText, ok) : 0;
      if (!ok) v = 0;
      if (k == kInt64 || k == kSint64 || k == kSfixed64)
        PushInteger64(L, o, static_cast<uint64_t>(v), true);
      else
        lua_pushinteger(L, k == kUint32 || k == kFixed32 ? static_cast<lua_Integer>(static_cast<uint32_t>(v))
                                                         : static_cast<lua_Integer>(static_cast<int32_t>(v)));
      return;
    }
  }
}

// Pushes a type's default table (the one pb.defaults set, or the schema's).
void PushDefaultsTable(lua_State* L, const Options& o, const Type* t, int st) {
  lua_getiuservalue(L, st, t->customDefaults ? kUvDefaults : kUvCache);
  if (lua_rawgeti(L, -1, t->id) == LUA_TTABLE || t->customDefaults) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  lua_getiuservalue(L, st, kUvNames);
  int names = lua_gettop(L);
  lua_createtable(L, 0, static_cast<int>(t->fields.size()));
  for (const auto& f : t->fields) {
    if (!InDefaults(t, f.get())) continue;
    lua_rawgeti(L, names, f->nameRef);
    PushDefault(L, o, f.get(), names);
    lua_rawset(L, -3);
  }
  lua_remove(L, names);
  lua_pushvalue(L, -1);
  lua_rawseti(L, -3, t->id);
  lua_remove(L, -2);
}

// ---- wire bytes -> Lua tables ------------------------------------------------

struct Dec {
  lua_State* L;
  const Options* o;
  int st;
  int names;
  int hooks;
  int metas;  // the "*map" and "*array" metatables
  int cache;  // default metatables by -type id
  const char* type;
  const uint8_t* base;
  Type* chain[kMaxDepth + 2];
};

void Malformed(Dec& d, const uint8_t* at, const char* what) {
  luaL_error(d.L, "pb.decode: malformed bytes for type '%s': %s (at offset %d)", d.type, what,
             static_cast<int>(at - d.base));
}

inline uint64_t ReadVarint(Dec& d, const uint8_t*& p, const uint8_t* e) {
  if (p < e && *p < 0x80) return *p++;
  const uint8_t* start = p;
  uint64_t v = 0;
  for (int shift = 0; shift < 70 && p < e; shift += 7) {
    uint8_t b = *p++;
    if (shift < 64) v |= static_cast<uint64_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return v;
  }
  Malformed(d, start, p < e ? "varint longer than 10 bytes" : "truncated varint");
  return 0;
}

template <class T>
inline T ReadFixed(Dec& d, const uint8_t*& p, const uint8_t* e) {
  if (static_cast<size_t>(e - p) < sizeof(T)) Malformed(d, p, "truncated fixed-width value");
  T v;
  std::memcpy(&v, p, sizeof(T));  // the wire is little-endian, as is the host
  p += sizeof(T);
  return v;
}

inline const uint8_t* ReadLength(Dec& d, const uint8_t*& p, const uint8_t* e) {
  const uint8_t* at = p;
  uint64_t n = ReadVarint(d, p, e);
  if (n > static_cast<uint64_t>(e - p)) Malformed(d, at, "length past the end of the data");
  const uint8_t* end = p + n;
  return end;
}

const uint8_t* Skip(Dec& d, int wire, uint32_t number, const uint8_t* p, const uint8_t* e, int depth) {
  switch (wire) {
    case 0: ReadVarint(d, p, e); return p;
    case 1: ReadFixed<uint64_t>(d, p, e); return p;
    case 5: ReadFixed<uint32_t>(d, p, e); return p;
    case 2: return ReadLength(d, p, e);
    case 3:
      if (depth > kMaxDepth) Malformed(d, p, "groups nested too deep");
      while (p < e) {
        const uint8_t* at = p;
        uint64_t tag = ReadVarint(d, p, e);
        int w = static_cast<int>(tag & 7);
        uint32_t n = static_cast<uint32_t>(tag >> 3);
        if (w == 4) {
          if (n == number) return p;
          Malformed(d, at, "mismatched end of group");
        }
        p = Skip(d, w, n, p, e, depth + 1);
      }
      Malformed(d, p, "unterminated group");
      return p;
    default:
      Malformed(d, p, "invalid wire type");
      return p;
  }
}

bool ValidUtf8(const uint8_t* s, size_t n) {
  size_t i = 0;
  while (i < n) {
    uint8_t c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    else return false;
    if (i + len > n) return false;
    for (size_t j = 1; j < len; ++j) {
      if ((s[i + j] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + j] & 0x3F);
    }
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

const uint8_t* DecodeFields(Dec& d, Type* t, int tbl, const uint8_t* p, const uint8_t* e, int depth,
                            uint32_t group, uint64_t* seen);
void FinishMessage(Dec& d, Type* t, int tbl, const uint64_t* seen, int depth, bool merging = false);

void CallHook(Dec& d, const Type* t) {
  if (!d.o->hooks || !t->decHook) return;
  lua_rawgeti(d.L, d.hooks, t->id);
  lua_pushvalue(d.L, -2);
  lua_call(d.L, 1, 1);
  if (lua_isnil(d.L, -1))
    lua_pop(d.L, 1);
  else
    lua_replace(d.L, -2);
}

void PushEnum(Dec& d, const Type* e, int32_t n) {
  const EnumValue* v = d.o->enumAsValue || e == nullptr ? nullptr : e->ValueByNumber(n);
  if (v != nullptr)
    lua_rawgeti(d.L, d.names, v->nameRef);
  else
    lua_pushinteger(d.L, n);
  if (e != nullptr) CallHook(d, e);
}

// Decodes one message's bytes into the table on top of the stack.
void DecodeMessageBody(Dec& d, Type* t, const uint8_t* p, const uint8_t* e, int depth, bool merging = false) {
  if (depth > kMaxDepth) Malformed(d, p, "messages nested too deep");
  d.chain[depth] = t;
  uint64_t seen[4] = {0, 0, 0, 0};
  int tbl = lua_gettop(d.L);
  DecodeFields(d, t, tbl, p, e, depth, 0, seen);
  FinishMessage(d, t, tbl, seen, depth, merging);
  lua_settop(d.L, tbl);
}

// Pushes one value of field f read from the wire; p moves past it.
const uint8_t* PushValue(Dec& d, Field* f, uint8_t k, const uint8_t* p, const uint8_t* e, int depth) {
  lua_State* L = d.L;
  switch (k) {
    case kInt32: lua_pushinteger(L, static_cast<int32_t>(ReadVarint(d, p, e))); return p;
    case kUint32: lua_pushinteger(L, static_cast<uint32_t>(ReadVarint(d, p, e))); return p;
    case kSint32: {
      auto v = static_cast<uint32_t>(ReadVarint(d, p, e));
      lua_pushinteger(L, static_cast<int32_t>((v >> 1) ^ (0u - (v & 1))));
      return p;
    }
    case kInt64: PushInteger64(L, *d.o, ReadVarint(d, p, e), true); return p;
    case kUint64: PushInteger64(L, *d.o, ReadVarint(d, p, e), false); return p;
    case kSint64: {
      uint64_t v = ReadVarint(d, p, e);
      PushInteger64(L, *d.o, (v >> 1) ^ (0 - (v & 1)), true);
      return p;
    }
    case kBool: lua_pushboolean(L, ReadVarint(d, p, e) != 0); return p;
    case kEnum: PushEnum(d, f->sub, static_cast<int32_t>(ReadVarint(d, p, e))); return p;
    case kFixed32: lua_pushinteger(L, ReadFixed<uint32_t>(d, p, e)); return p;
    case kSfixed32: lua_pushinteger(L, static_cast<int32_t>(ReadFixed<uint32_t>(d, p, e))); return p;
    case kFloat: {
      uint32_t bits = ReadFixed<uint32_t>(d, p, e);
      float v;
      std::memcpy(&v, &bits, sizeof v);
      lua_pushnumber(L, v);
      return p;
    }
    case kFixed64: PushInteger64(L, *d.o, ReadFixed<uint64_t>(d, p, e), false); return p;
    case kSfixed64: PushInteger64(L, *d.o, ReadFixed<uint64_t>(d, p, e), true); return p;
    case kDouble: {
      uint64_t bits = ReadFixed<uint64_t>(d, p, e);
      double v;
      std::memcpy(&v, &bits, sizeof v);
      lua_pushnumber(L, v);
      return p;
    }
    case kString: case kBytes: {
      const uint8_t* end = ReadLength(d, p, e);
      if (f->utf8 && !ValidUtf8(p, static_cast<size_t>(end - p)))
        Malformed(d, p, "invalid UTF-8 in a string field");
      lua_pushlstring(L, reinterpret_cast<const char*>(p), static_cast<size_t>(end - p));
      return end;
    }
    case kMessage: {
      const uint8_t* end = ReadLength(d, p, e);
      lua_createtable(L, 0, f->sub != nullptr ? static_cast<int>(f->sub->fields.size() + f->sub->oneofs.size()) : 0);
      if (f->sub != nullptr) DecodeMessageBody(d, f->sub, p, end, depth + 1);
      return end;
    }
    case kGroup: {
      if (depth + 1 > kMaxDepth) Malformed(d, p, "messages nested too deep");
      lua_createtable(L, 0, 0);
      uint64_t seen[4] = {0, 0, 0, 0};
      int tbl = lua_gettop(L);
      d.chain[depth + 1] = f->sub;
      p = DecodeFields(d, f->sub, tbl, p, e, depth + 1, static_cast<uint32_t>(f->number), seen);
      FinishMessage(d, f->sub, tbl, seen, depth + 1);
      return p;
    }
    default: break;
  }
  Malformed(d, p, "unknown field kind");
  return p;
}

// Pushes the array or map table of field f in the message at tbl, made on first use.
void PushContainer(Dec& d, Field* f, int tbl, bool map, int hint = 0) {
  lua_State* L = d.L;
  lua_rawgeti(L, d.names, f->nameRef);
  if (lua_rawget(L, tbl) == LUA_TTABLE) return;
  lua_pop(L, 1);
  lua_createtable(L, map ? 0 : hint, map ? hint : 0);
  if (lua_rawgeti(L, d.metas, map ? 1 : 2) == LUA_TTABLE)
    lua_setmetatable(L, -2);
  else
    lua_pop(L, 1);
  lua_rawgeti(L, d.names, f->nameRef);
  lua_pushvalue(L, -2);
  lua_rawset(L, tbl);
}

const uint8_t* DecodeMapEntry(Dec& d, Field* f, int map, const uint8_t* p, const uint8_t* end, int depth) {
  lua_State* L = d.L;
  Type* entry = f->sub;
  Field* kf = entry->Find(1);
  Field* vf = entry->Find(2);
  int top = lua_gettop(L);
  lua_pushnil(L);  // key
  lua_pushnil(L);  // value
  while (p < end) {
    const uint8_t* at = p;
    uint64_t tag = ReadVarint(d, p, end);
    int wire = static_cast<int>(tag & 7);
    uint32_t n = static_cast<uint32_t>(tag >> 3);
    Field* ef = n == 1 ? kf : n == 2 ? vf : nullptr;
    if (wire == 4) Malformed(d, at, "unexpected end of group");
    if (ef == nullptr || (WireOf(KindOf(ef)) != wire)) {
      p = Skip(d, wire, n, p, end, depth);
      continue;
    }
    p = PushValue(d, ef, KindOf(ef), p, end, depth + 1);
    lua_replace(L, top + static_cast<int>(n));
  }
  for (int i = 1; i <= 2; ++i) {
    Field* ef = i == 1 ? kf : vf;
    if (!lua_isnil(L, top + i) || ef == nullptr) continue;
    uint8_t k = KindOf(ef);
    if (k == kMessage) {
      lua_createtable(L, 0, 0);
      if (ef->sub != nullptr) DecodeMessageBody(d, ef->sub, end, end, depth + 1);
    } else {
      PushDefault(L, *d.o, ef, d.names);
    }
    lua_replace(L, top + i);
  }
  if (lua_isnil(L, top + 1)) {
    lua_settop(L, top);
    return p;
  }
  lua_rawset(L, map);
  return p;
}

// How many length-delimited values with this tag follow one another from p
// (the start of the first value), to size the table they go in.
int CountRun(Dec& d, const uint8_t* p, const uint8_t* e, uint64_t tag) {
  int n = 0;
  while (n < (1 << 20)) {
    p = ReadLength(d, p, e);
    ++n;
    if (p >= e) break;
    uint64_t next = ReadVarint(d, p, e);
    if (next != tag) break;
  }
  return n;
}

// Whether the next tag at p is tag; if so p moves past it.
inline bool NextIs(Dec& d, const uint8_t*& p, const uint8_t* e, uint64_t tag) {
  if (p >= e) return false;
  const uint8_t* q = p;
  if (ReadVarint(d, q, e) != tag) return false;
  p = q;
  return true;
}

const uint8_t* DecodeFields(Dec& d, Type* t, int tbl, const uint8_t* p, const uint8_t* e, int depth,
                            uint32_t group, uint64_t* seen) {
  lua_State* L = d.L;
  if (!lua_checkstack(L, 12)) Malformed(d, p, "out of Lua stack space");
  while (p < e) {
    const uint8_t* at = p;
    uint64_t tag = ReadVarint(d, p, e);
    int wire = static_cast<int>(tag & 7);
    uint32_t number = static_cast<uint32_t>(tag >> 3);
    if (wire == 4) {
      if (group != 0 && number == group) return p;
      Malformed(d, at, "unexpected end of group");
    }
    if (number == 0 || (tag >> 32) != 0) Malformed(d, at, "invalid field number");
    Field* f = t != nullptr ? t->Find(number) : nullptr;
    if (f == nullptr) {
      p = Skip(d, wire, number, p, e, depth);
      continue;
    }
    uint8_t k = KindOf(f);
    int expected = WireOf(k);
    bool packedWire = f->repeated && wire == 2 && Packable(k);
    if (wire != expected && !packedWire) {  // a mismatched wire type is an unknown field
      p = Skip(d, wire, number, p, e, depth);
      continue;
    }
    if (f->index < 256) seen[f->index >> 6] |= uint64_t{1} << (f->index & 63);
    if (IsMap(f)) {
      // Entries that follow one another go in at once.
      PushContainer(d, f, tbl, true, CountRun(d, p, e, tag));
      int map = lua_gettop(L);
      do {
        const uint8_t* end = ReadLength(d, p, e);
        p = DecodeMapEntry(d, f, map, p, end, depth);
        if (p != end) Malformed(d, p, "map entry overruns its length");
      } while (NextIs(d, p, e, tag));
      lua_pop(L, 1);
    } else if (f->repeated) {
      int hint = 0;
      if (packedWire && wire != expected) {
        const uint8_t* q = p;
        const uint8_t* end = ReadLength(d, q, e);
        int w = WireOf(k);
        if (w == 1 || w == 5) {
          hint = static_cast<int>((end - q) / (w == 1 ? 8 : 4));
        } else {
          for (const uint8_t* b = q; b < end; ++b) hint += *b < 0x80;
        }
      } else if (wire == 2) {
        hint = CountRun(d, p, e, tag);
      }
      PushContainer(d, f, tbl, false, hint);
      int arr = lua_gettop(L);
      lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, arr));
      if (packedWire && wire != expected) {
        const uint8_t* end = ReadLength(d, p, e);
        while (p < end) {
          p = PushValue(d, f, k, p, end, depth);
          lua_rawseti(L, arr, ++n);
        }
      } else {
        do {
          p = PushValue(d, f, k, p, e, depth);
          lua_rawseti(L, arr, ++n);
        } while (NextIs(d, p, e, tag));
      }
      lua_pop(L, 1);
    } else {
      lua_rawgeti(L, d.names, f->nameRef);
      if (k == kMessage && f->sub != nullptr) {
        // A message given twice merges, as the wire format defines.
        lua_pushvalue(L, -1);
        if (lua_rawget(L, tbl) == LUA_TTABLE) {
          const uint8_t* end = ReadLength(d, p, e);
          DecodeMessageBody(d, f->sub, p, end, depth + 1, true);
          lua_pop(L, 2);
          p = end;
          continue;
        }
        lua_pop(L, 1);
      }
      p = PushValue(d, f, k, p, e, depth);
      lua_rawset(L, tbl);
      if (f->oneof >= 0) {
        lua_rawgeti(L, d.names, t->oneofRefs[static_cast<size_t>(f->oneof)]);
        lua_rawgeti(L, d.names, f->nameRef);
        lua_rawset(L, tbl);
      }
    }
  }
  if (group != 0) Malformed(d, p, "unterminated group");
  return p;
}

bool Seen(const uint64_t* seen, const Field* f) {
  return f->index < 256 && (seen[f->index >> 6] & (uint64_t{1} << (f->index & 63))) != 0;
}

// Defaults, default arrays and messages, metatable and hook, as the options ask.
void FinishMessage(Dec& d, Type* t, int tbl, const uint64_t* seen, int depth, bool merging) {
  lua_State* L = d.L;
  if (t == nullptr) return;
  int mode = d.o->defaults;
  if (mode == 0) mode = t->proto3 ? 2 : 1;
  if (mode == 2 && t->customDefaults) {
    PushDefaultsTable(L, *d.o, t, d.st);
    int def = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, def) != 0) {
      lua_pushvalue(L, -2);
      if (lua_rawget(L, tbl) == LUA_TNIL) {
        lua_pop(L, 1);
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, tbl);
      } else {
        lua_pop(L, 2);
      }
    }
    lua_pop(L, 1);
  }
  for (const auto& fp : t->fields) {
    const Field* f = fp.get();
    if (f->index < 256 && Seen(seen, f)) continue;
    if (f->repeated) {
      if (mode == 2 || d.o->decodeDefaultArray) {
        lua_rawgeti(L, d.names, f->nameRef);
        int had = lua_rawget(L, tbl);
        lua_pop(L, 1);
        if (had == LUA_TNIL) {
          PushContainer(d, const_cast<Field*>(f), tbl, IsMap(f));
          lua_pop(L, 1);
        }
      }
      continue;
    }
    uint8_t k = KindOf(f);
    if (k == kMessage || k == kGroup) {
      if (!d.o->decodeDefaultMessage || f->oneof >= 0 || f->sub == nullptr || depth >= kMaxDepth) continue;
      bool onChain = false;
      for (int i = 0; i <= depth; ++i) onChain = onChain || d.chain[i] == f->sub;
      if (onChain) continue;
      lua_rawgeti(L, d.names, f->nameRef);
      if (lua_rawget(L, tbl) != LUA_TNIL) {
        lua_pop(L, 1);
        continue;
      }
      lua_pop(L, 1);
      lua_rawgeti(L, d.names, f->nameRef);
      lua_createtable(L, 0, 0);
      DecodeMessageBody(d, f->sub, nullptr, nullptr, depth + 1);
      lua_rawset(L, tbl);
      continue;
    }
    if (mode != 2 || t->customDefaults || !InDefaults(t, f)) continue;
    lua_rawgeti(L, d.names, f->nameRef);
    if (f->index >= 256 || merging) {
      lua_pushvalue(L, -1);
      if (lua_rawget(L, tbl) != LUA_TNIL) {
        lua_pop(L, 2);
        continue;
      }
      lua_pop(L, 1);
    }
    PushDefault(L, *d.o, f, d.names);
    lua_rawset(L, tbl);
  }
  if (mode == 3) {
    lua_rawgeti(L, d.cache, -t->id);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      lua_createtable(L, 0, 1);
      PushDefaultsTable(L, *d.o, t, d.st);
      lua_setfield(L, -2, "__index");
      lua_pushvalue(L, -1);
      lua_rawseti(L, d.cache, -t->id);
    }
    lua_setmetatable(L, tbl);
  }
  if (d.o->hooks && t->decHook) {
    lua_settop(L, tbl);
    CallHook(d, t);
  }
}

// ---- Lua tables -> wire bytes ------------------------------------------------
//
// Two passes: the first walks the tables once, checks every value and writes
// each message's body bytes, noting where every nested length goes and how
// long it is; the second writes the final bytes, lengths in place, into a
// buffer reserved at the total size. No byte is ever shifted.

struct EncCtx {
  lua_State* L;
  Module* m;
  const Options* o;
  int names;
  int encHooks;
};

bool TryReserve(std::string& s, size_t n) {
  try {
    s.resize(n);
    return true;
  } catch (...) {
    return false;
  }
}

bool TryGrowMarks(std::vector<Mark>& marks) {
  try {
    marks.resize(std::max<size_t>(64, marks.size() * 2));
    return true;
  } catch (...) {
    return false;
  }
}

class Enc {
 public:
  explicit Enc(EncCtx& c) : c_(c), L(c.L), buf_(c.m->body), marks_(c.m->marks) {
    w_ = buf_.data();
    end_ = w_ + buf_.size();
  }

  size_t size() const { return static_cast<size_t>(w_ - buf_.data()); }
  size_t marks() const { return nmarks_; }

  // Writes the message at tbl; returns the bytes its nested lengths add.
  // Writes the message at tbl (the top of the stack); returns the bytes its
  // nested lengths add.
  // keep: the field values stay on the stack (one slot per field; the caller
  // pops them), which saves a call per element of a message array.
  size_t Message(int tbl, Type* t, int depth, bool keep = false) {
    if (depth > kMaxDepth) luaL_error(L, "pb.encode: nested too deep (cycle or more than 100 levels)");
    int top = tbl;
    Reserve(top, static_cast<int>(t->sorted.size()) + kSlack);
    size_t extra = 0;
    bool hooks = c_.o->encHooks;
    int vi = top;
    // Each field's value stays on the stack until the message is done (hooks
    // may push more, so then each is popped at once).
    for (Field* f : t->sorted) {
      lua_rawgeti(L, c_.names, f->nameRef);
      int type = lua_rawget(L, tbl);
      ++vi;
      if (type == LUA_TNIL || Plain(f, vi, type)) continue;
      extra += FieldValue(f, vi, type, depth);
      if (hooks) {
        lua_settop(L, top);
        vi = top;
      }
    }
    if (!keep) lua_settop(L, top);
    return extra;
  }

  // Root: the table at idx, copied to the top.
  size_t Root(int idx, Type* t) {
    lua_pushvalue(L, idx);
    return Message(lua_gettop(L), t, 0);
  }

  // The common singular scalars, written straight away; false leaves the
  // value (and its errors) to the general path.
  inline __attribute__((always_inline)) bool Plain(const Field* f, int idx, int type) {
    if (f->repeated) return false;
    bool skip = !f->presence && !c_.o->encodeDefaults;
    switch (f->ek) {
      case kInt32: case kInt64: case kUint32: case kUint64: {
        if (type != LUA_TNUMBER) return false;
        int isnum = 0;
        lua_Integer v = lua_tointegerx(L, idx, &isnum);
        if (!isnum) return false;
        if (f->ek == kInt32 ? (v < INT32_MIN || v > INT32_MAX) : f->ek == kUint32 ? (v < 0 || v > UINT32_MAX) : false)
          return false;
        if (skip && v == 0) return true;
        Room(20);
        RawVarint((static_cast<uint64_t>(static_cast<uint32_t>(f->number)) << 3) | 0);
        RawVarint(static_cast<uint64_t>(v));
        return true;
      }
      case kString: case kBytes: {
        if (type != LUA_TSTRING) return false;
        size_t len = 0;
        const char* str = lua_tolstring(L, idx, &len);
        if (skip && len == 0) return true;
        Room(20 + len);
        RawVarint((static_cast<uint64_t>(static_cast<uint32_t>(f->number)) << 3) | 2);
        RawVarint(len);
        std::memcpy(w_, str, len);
        w_ += len;
        return true;
      }
      case kBool: {
        if (type != LUA_TBOOLEAN) return false;
        int b = lua_toboolean(L, idx);
        if (skip && b == 0) return true;
        Tag(f, 0);
        Varint(static_cast<uint64_t>(b));
        return true;
      }
      default:
        return false;
    }
  }

  // Replaces the value at idx by its type's encode hook result, if any.
  int Hooked(const Type* t, int idx) {
    if (!c_.o->encHooks || t == nullptr || !t->encHook) return idx;
    lua_rawgeti(L, c_.encHooks, t->id);
    lua_pushvalue(L, idx);
    lua_call(L, 1, 1);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      return idx;
    }
    return lua_gettop(L);
  }

 private:
  static constexpr int kSlack = 24;  // slots a value may use beyond its own

  // Makes sure n slots above top exist.
  void Reserve(int top, int n) {
    if (top + n <= limit_) return;
    if (!lua_checkstack(L, n + 64)) luaL_error(L, "pb.encode: out of Lua stack space");
    limit_ = top + n + 64;
  }

  [[noreturn]] __attribute__((noinline, cold)) void Fail(const Field* f, const char* what) {
    luaL_error(L, "pb.encode: field '%s': %s", f->name.c_str(), what);
    std::abort();
  }

  [[noreturn]] __attribute__((noinline, cold)) void Expected(const Field* f, const char* what, int idx) {
    luaL_error(L, "pb.encode: field '%s': %s expected, got %s", f->name.c_str(), what, luaL_typename(L, idx));
    std::abort();
  }

  void Grow(size_t n) {
    size_t used = size();
    size_t want = std::max<size_t>({256, buf_.size() * 2, used + n});
    if (!TryReserve(buf_, want)) luaL_error(L, "pb.encode: out of memory");
    w_ = buf_.data() + used;
    end_ = buf_.data() + buf_.size();
  }

  void Room(size_t n) {
    if (static_cast<size_t>(end_ - w_) < n) Grow(n);
  }

  // With room made beforehand.
  inline __attribute__((always_inline)) void RawVarint(uint64_t v) {
    while (v >= 0x80) {
      *w_++ = static_cast<char>(v | 0x80);
      v >>= 7;
    }
    *w_++ = static_cast<char>(v);
  }

  inline __attribute__((always_inline)) void Varint(uint64_t v) {
    Room(10);
    if (v < 0x80) {
      *w_++ = static_cast<char>(v);
      return;
    }
    while (v >= 0x80) {
      *w_++ = static_cast<char>(v | 0x80);
      v >>= 7;
    }
    *w_++ = static_cast<char>(v);
  }

  template <class T>
  void Fixed(T v) {
    Room(sizeof(T));
    std::memcpy(w_, &v, sizeof(T));
    w_ += sizeof(T);
  }

  void Bytes(const char* s, size_t n) {
    Room(n);
    std::memcpy(w_, s, n);
    w_ += n;
  }

  inline __attribute__((always_inline)) void Tag(const Field* f, int wire) {
    Varint((static_cast<uint64_t>(static_cast<uint32_t>(f->number)) << 3) | static_cast<uint64_t>(wire));
  }

  // A length-delimited body; returns the bytes its length and the lengths
  // nested in it add to the enclosing message.
  template <class Body>
  size_t Delimited(Body&& body) {
    if (nmarks_ == marks_.size() && !TryGrowMarks(marks_)) luaL_error(L, "pb.encode: out of memory");
    size_t mark = nmarks_++;
    size_t start = size();
    marks_[mark].at = start;
    size_t extra = body();
    size_t len = size() - start + extra;
    if (len > 0x7FFFFFFF) luaL_error(L, "pb.encode: message larger than 2 GiB");
    marks_[mark].len = static_cast<uint32_t>(len);
    return extra + VarintSize(len);
  }

  size_t FieldValue(Field* f, int v, int type, int depth) {
    uint8_t k = KindOf(f);
    if (IsMap(f)) return Map(f, v, type, depth);
    if (f->repeated) {
      if (type != LUA_TTABLE) Expected(f, "array table", v);
      lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, v));
      if (n == 0) return 0;
      size_t extra = 0;
      int top = lua_gettop(L);
      // Elements are popped a batch at a time unless hooks may push more.
      constexpr int kBatch = 8;
      int batch = c_.o->encHooks ? 1 : kBatch;
      Reserve(top, kBatch + kSlack);
      if (f->packed && Packable(k)) {
        Tag(f, 2);
        return Delimited([&] {
          int at = top;
          for (lua_Integer i = 1; i <= n; ++i) {
            int et = lua_rawgeti(L, v, i);
            Value(f, k, ++at, et, false, false, depth);
            if (at - top == batch) {
              lua_settop(L, top);
              at = top;
            }
          }
          lua_settop(L, top);
          return size_t{0};
        });
      }
      int at = top;
      if (k == kMessage && f->sub != nullptr && batch > 1) {
        Type* sub = f->sub;
        int slots = 1 + static_cast<int>(sub->sorted.size());
        int most = kBatch * slots;
        for (lua_Integer i = 1; i <= n; ++i) {
          if (at - top + slots > most) {
            lua_settop(L, top);
            at = top;
          }
          Reserve(at, slots + kSlack);
          if (lua_rawgeti(L, v, i) != LUA_TTABLE) Expected(f, "table", at + 1);
          Tag(f, 2);
          ++at;
          extra += Delimited([&] { return Message(at, sub, depth + 1, true); });
          at += slots - 1;
        }
        lua_settop(L, top);
        return extra;
      }
      for (lua_Integer i = 1; i <= n; ++i) {
        int et = lua_rawgeti(L, v, i);
        extra += Value(f, k, ++at, et, true, false, depth);
        if (at - top == batch) {
          lua_settop(L, top);
          at = top;
        }
      }
      lua_settop(L, top);
      return extra;
    }
    return Value(f, k, v, type, true, !f->presence && !c_.o->encodeDefaults, depth);
  }

  size_t Map(Field* f, int v, int type, int depth) {
    if (type != LUA_TTABLE) Expected(f, "map table", v);
    Field* kf = f->sub->Find(1);
    Field* vf = f->sub->Find(2);
    if (kf == nullptr || vf == nullptr) return 0;
    size_t extra = 0;
    lua_pushnil(L);
    while (lua_next(L, v) != 0) {
      int val = lua_gettop(L);
      Tag(f, 2);
      extra += Delimited([&] {
        size_t inner = MapKey(kf, val - 1);
        inner += Value(vf, KindOf(vf), val, lua_type(L, val), true, false, depth);
        return inner;
      });
      lua_settop(L, val - 1);
    }
    return extra;
  }

  // Table keys of a map: integer and boolean keys may also come as Lua
  // strings (as JSON-born tables have them), string keys as numbers.
  size_t MapKey(Field* kf, int idx) {
    uint8_t k = KindOf(kf);
    bool textKey = k == kString || k == kBytes;
    int type = lua_type(L, idx);
    if (textKey == (type == LUA_TSTRING)) return Value(kf, k, idx, type, true, false, 0);
    int top = lua_gettop(L);
    lua_pushvalue(L, idx);  // converting a copy keeps the traversal key intact
    if (textKey) {
      if (type != LUA_TNUMBER) Expected(kf, "string key", idx);
      lua_tolstring(L, -1, nullptr);
    } else if (k == kBool) {
      const char* s = lua_tostring(L, -1);
      if (s == nullptr || (std::strcmp(s, "true") != 0 && std::strcmp(s, "false") != 0))
        Expected(kf, "boolean key", idx);
      lua_pushboolean(L, s[0] == 't');
    } else {
      const char* s = lua_tostring(L, -1);
      if (s == nullptr || (s[0] != '#' && lua_stringtonumber(L, s) == 0)) Expected(kf, "integer key", idx);
    }
    size_t n = Value(kf, k, lua_gettop(L), lua_type(L, -1), true, false, 0);
    lua_settop(L, top);
    return n;
  }

  inline __attribute__((always_inline)) lua_Integer Integer(const Field* f, int idx, int type, lua_Integer lo,
                                                            lua_Integer hi) {
    int isnum = 0;
    lua_Integer v = 0;
    if (type == LUA_TNUMBER) [[likely]] {
      v = lua_tointegerx(L, idx, &isnum);
      if (isnum && v >= lo && v <= hi) [[likely]]
        return v;
    }
    return SlowInteger(f, idx, type, lo, hi);
  }

  __attribute__((noinline)) lua_Integer SlowInteger(const Field* f, int idx, int type, lua_Integer lo, lua_Integer hi) {
    int isnum = 0;
    lua_Integer v = 0;
    if (type == LUA_TNUMBER) {
      v = lua_tointegerx(L, idx, &isnum);
    } else if (type == LUA_TSTRING) {
      size_t n = 0;
      const char* s = lua_tolstring(L, idx, &n);
      int64_t h = 0;
      if (ParseHashInteger(s, n, h)) {
        v = static_cast<lua_Integer>(h);
        isnum = 1;
      }
    }
    if (!isnum) Expected(f, "integer", idx);
    if (v < lo || v > hi)
      luaL_error(L, "pb.encode: field '%s': %I out of range", f->name.c_str(), static_cast<LUAI_UACINT>(v));
    return v;
  }

  lua_Integer EnumNumber(const Field* f, int idx, int type) {
    const Type* e = f->sub;
    if (type == LUA_TSTRING) {
      size_t n = 0;
      const char* s = lua_tolstring(L, idx, &n);
      int64_t h = 0;
      if (ParseHashInteger(s, n, h)) return static_cast<lua_Integer>(static_cast<int32_t>(h));
      const EnumValue* v = e != nullptr ? e->ValueByName(std::string_view(s, n)) : nullptr;
      if (v == nullptr)
        luaL_error(L, "pb.encode: field '%s': '%s' is not a value of %s", f->name.c_str(), s,
                   e != nullptr ? e->name.c_str() : "?");
      return v->number;
    }
    // Any 32-bit number, named or not: proto2 readers keep unknown ones aside.
    return Integer(f, idx, type, INT32_MIN, INT32_MAX);
  }

  // One value with its tag (unless packed); skipDefault leaves out a zero.
  // Returns the bytes nested lengths add.
  size_t Value(Field* f, uint8_t k, int idx, int type, bool tagged, bool skipDefault, int depth) {
    constexpr lua_Integer kMin = std::numeric_limits<lua_Integer>::min();
    constexpr lua_Integer kMax = std::numeric_limits<lua_Integer>::max();
    switch (k) {
      case kInt32: case kSint32: case kSfixed32: case kUint32: case kFixed32:
      case kInt64: case kSint64: case kSfixed64: case kUint64: case kFixed64: case kEnum: case kBool: {
        lua_Integer i;
        if (k == kBool) {
          if (type != LUA_TBOOLEAN) Expected(f, "boolean", idx);
          i = lua_toboolean(L, idx);
        } else if (k == kEnum) {
          int h = Hooked(f->sub, idx);
          if (h != idx) type = lua_type(L, h);
          i = EnumNumber(f, h, type);
        } else if (k == kInt32 || k == kSint32 || k == kSfixed32) {
          i = Integer(f, idx, type, INT32_MIN, INT32_MAX);
        } else if (k == kUint32 || k == kFixed32) {
          i = Integer(f, idx, type, 0, UINT32_MAX);
        } else {
          i = Integer(f, idx, type, kMin, kMax);  // uint64 above 2^63 - 1 as negative integers
        }
        if (skipDefault && i == 0) return 0;
        switch (k) {
          case kSint32: {
            auto v = static_cast<int32_t>(i);
            if (tagged) Tag(f, 0);
            Varint((static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31));
            return 0;
          }
          case kSint64:
            if (tagged) Tag(f, 0);
            Varint((static_cast<uint64_t>(i) << 1) ^ static_cast<uint64_t>(i >> 63));
            return 0;
          case kSfixed32: case kFixed32:
            if (tagged) Tag(f, 5);
            Fixed(static_cast<uint32_t>(i));
            return 0;
          case kSfixed64: case kFixed64:
            if (tagged) Tag(f, 1);
            Fixed(static_cast<uint64_t>(i));
            return 0;
          default:  // plain varints; negative 32-bit values are sign-extended
            if (tagged) Tag(f, 0);
            Varint(static_cast<uint64_t>(i));
            return 0;
        }
      }
      case kFloat: case kDouble: {
        if (type != LUA_TNUMBER) Expected(f, "number", idx);
        double d = lua_tonumber(L, idx);
        if (k == kFloat) {
          float v = static_cast<float>(d);
          uint32_t bits;
          std::memcpy(&bits, &v, sizeof bits);
          if (skipDefault && bits == 0) return 0;
          if (tagged) Tag(f, 5);
          Fixed(bits);
          return 0;
        }
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        if (skipDefault && bits == 0) return 0;
        if (tagged) Tag(f, 1);
        Fixed(bits);
        return 0;
      }
      case kString: case kBytes: {
        if (type != LUA_TSTRING) Expected(f, "string", idx);
        size_t len = 0;
        const char* s = lua_tolstring(L, idx, &len);
        if (skipDefault && len == 0) return 0;
        if (tagged) Tag(f, 2);
        Varint(len);
        Bytes(s, len);
        return 0;
      }
      case kMessage: {
        int h = Hooked(f->sub, idx);
        if ((h == idx ? type : lua_type(L, h)) != LUA_TTABLE) Expected(f, "table", h);
        if (tagged) Tag(f, 2);
        if (f->sub == nullptr) return Delimited([] { return size_t{0}; });
        // The value (or the hook's result) is the top of the stack.
        return Delimited([&] { return Message(h, f->sub, depth + 1); });
      }
      case kGroup: {
        int h = Hooked(f->sub, idx);
        if (lua_type(L, h) != LUA_TTABLE) Expected(f, "table", h);
        Tag(f, 3);
        if (h != lua_gettop(L)) lua_pushvalue(L, h);
        size_t extra = f->sub != nullptr ? Message(lua_gettop(L), f->sub, depth + 1) : 0;
        Tag(f, 4);
        return extra;
      }
      default:
        break;
    }
    Fail(f, "unknown field kind");
  }

  EncCtx& c_;
  lua_State* L;
  std::string& buf_;
  std::vector<Mark>& marks_;
  char* w_ = nullptr;
  char* end_ = nullptr;
  int limit_ = 0;  // the stack is known to hold this many slots
  size_t nmarks_ = 0;
};

// The final bytes: the body with every nested length put in its place.
void Assemble(const std::string& body, size_t bodySize, const std::vector<Mark>& marks, size_t count, char* out) {
  size_t from = 0;
  for (size_t i = 0; i < count; ++i) {
    const Mark& mk = marks[i];
    std::memcpy(out, body.data() + from, mk.at - from);
    out += mk.at - from;
    from = mk.at;
    uint32_t v = mk.len;
    while (v >= 0x80) {
      *out++ = static_cast<char>(v | 0x80);
      v >>= 7;
    }
    *out++ = static_cast<char>(v);
  }
  std::memcpy(out, body.data() + from, bodySize - from);
}

// ---- module functions --------------------------------------------------------

// The type named by the string at idx, through a per-state cache; raises if
// the type is unknown.
Type* CheckType(lua_State* L, int st, int idx, const char* where) {
  size_t n = 0;
  const char* name = luaL_checklstring(L, idx, &n);
  PbState& s = *static_cast<PbState*>(lua_touserdata(L, st));
  lua_getiuservalue(L, st, kUvTypes);
  lua_pushvalue(L, idx);
  Type* t = nullptr;
  if (lua_rawget(L, -2) == LUA_TLIGHTUSERDATA) {
    t = static_cast<Type*>(lua_touserdata(L, -1));
  } else {
    extlibs::Guarded(L, [&] {
      t = s.Find(std::string_view(name, n));
      return 0;
    });
    if (t != nullptr) {
      lua_pushvalue(L, idx);
      lua_pushlightuserdata(L, t);
      lua_rawset(L, -4);
    }
  }
  lua_pop(L, 2);
  if (t == nullptr || !t->defined) luaL_error(L, "%s: unknown type '%s'", where, name);
  return t;
}

// Data given as a string, a pb.Slice or a pb.Buffer.
const char* CheckData(lua_State* L, int idx, size_t* len) {
  if (lua_isnoneornil(L, idx)) {
    *len = 0;
    return "";
  }
  if (lua_type(L, idx) == LUA_TSTRING) return lua_tolstring(L, idx, len);
  std::string_view v;
  if (extlibs::pbwire::ToView(L, idx, v)) {
    *len = v.size();
    return v.data();
  }
  luaL_typeerror(L, idx, "string, pb.Slice or pb.Buffer");
  return nullptr;
}

int LoadFailure(lua_State* L, const std::string& message) {
  platform::Debug::LogError(message);
  lua_pushboolean(L, 0);
  lua_pushlstring(L, message.data(), message.size());
  return 2;
}

int LoadBytes(lua_State* L, const char* bytes, size_t len, const char* where) {
  PbState* s = PushState(L);
  int st = lua_gettop(L);
  bool ok = false;
  int r = extlibs::Guarded(L, [&] {
    gp::FileDescriptorSet set;
    if (!set.ParseFromArray(bytes, static_cast<int>(len)))
      return LoadFailure(L, std::string(where) + ": not a serialized FileDescriptorSet");
    Loader(*s).Load(set);
    ok = true;
    return 0;
  });
  if (!ok) return r;
  InternNames(L, *s, st);
  lua_pushboolean(L, 1);
  lua_pushinteger(L, static_cast<lua_Integer>(len));
  return 2;
}

int l_load(lua_State* L) {
  size_t len = 0;
  const char* bytes = CheckData(L, 1, &len);
  return LoadBytes(L, bytes, len, "pb.load");
}

int l_loadfile(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  int r = extlibs::Guarded(L, [&] {
    std::optional<std::vector<std::uint8_t>> b = platform::Files::ReadAllBytes(path);
    if (!b) return LoadFailure(L, std::string("pb.loadfile: cannot read ") + path);
    lua_pushlstring(L, reinterpret_cast<const char*>(b->data()), b->size());
    return -1;
  });
  if (r != -1) return r;
  size_t len = 0;
  const char* data = lua_tolstring(L, -1, &len);
  return LoadBytes(L, data, len, "pb.loadfile");
}

// Decodes data into the table on top of the stack (st: the state userdata).
void DecodeInto(lua_State* L, int st, Type* t, const char* data, size_t len, const char* typeName) {
  Module& m = Mod(L);
  lua_getiuservalue(L, st, kUvNames);
  lua_getiuservalue(L, st, kUvHooks);
  lua_getiuservalue(L, st, kUvMetas);
  lua_getiuservalue(L, st, kUvCache);
  int top = lua_gettop(L);
  Dec d;  // the chain is filled as decoding goes deeper
  d.L = L;
  d.o = &m.opt;
  d.st = st;
  d.names = top - 3;
  d.hooks = top - 2;
  d.metas = top - 1;
  d.cache = top;
  d.type = typeName;
  d.base = reinterpret_cast<const uint8_t*>(data);
  lua_pushvalue(L, top - 4);
  auto* p = reinterpret_cast<const uint8_t*>(data);
  DecodeMessageBody(d, t, p, p + len, 0);
  lua_replace(L, top - 4);
  lua_settop(L, top - 4);
}

int l_decode(lua_State* L) {
  luaL_checkstring(L, 1);
  size_t len = 0;
  const char* data = CheckData(L, 2, &len);
  bool into = !lua_isnoneornil(L, 3);
  if (into) luaL_checktype(L, 3, LUA_TTABLE);
  lua_settop(L, 3);
  PushState(L);
  int st = lua_gettop(L);
  Type* t = CheckType(L, st, 1, "pb.decode");
  if (into)
    lua_pushvalue(L, 3);
  else
    lua_createtable(L, 0, static_cast<int>(t->fields.size() + t->oneofs.size()));
  DecodeInto(L, st, t, data, len, lua_tostring(L, 1));
  return 1;
}

// Encodes the message table at idx; returns the size, bytes in m.out.
size_t EncodeMessage(lua_State* L, int st, Type* t, int idx) {
  Module& m = Mod(L);
  lua_getiuservalue(L, st, kUvNames);
  lua_getiuservalue(L, st, kUvEncHooks);
  int top = lua_gettop(L);
  EncCtx c{L, &m, &m.opt, top - 1, top};
  Enc enc(c);
  int msg = enc.Hooked(t, idx);
  if (!lua_istable(L, msg)) luaL_error(L, "pb.encode: table expected for type '%s'", t->name.c_str());
  size_t extra = enc.Root(msg, t);
  size_t bodySize = enc.size();
  size_t size = bodySize + extra;
  if (m.out.size() < size && !TryReserve(m.out, size)) luaL_error(L, "pb.encode: out of memory");
  Assemble(m.body, bodySize, m.marks, enc.marks(), m.out.data());
  lua_settop(L, top - 2);
  return size;
}

// The scratch buffers keep their size between calls, up to a bound: one
// huge message does not hold its memory for the rest of the game.
void TrimScratch(Module& m) {
  constexpr size_t kKeep = 4u << 20;
  if (m.body.size() > kKeep) std::string().swap(m.body);
  if (m.out.size() > kKeep) std::string().swap(m.out);
  if (m.marks.size() > kKeep / sizeof(Mark)) std::vector<Mark>().swap(m.marks);
}

int l_encode(lua_State* L) {
  luaL_checkstring(L, 1);
  luaL_checkany(L, 2);
  lua_settop(L, 3);
  PushState(L);
  int st = lua_gettop(L);
  Type* t = CheckType(L, st, 1, "pb.encode");
  size_t size = EncodeMessage(L, st, t, 2);
  Module& m = Mod(L);
  if (!lua_isnil(L, 3)) {
    extlibs::pbwire::AppendToBuffer(L, 3, m.out.data(), size);
    TrimScratch(m);
    lua_pushvalue(L, 3);
    return 1;
  }
  lua_pushlstring(L, m.out.data(), size);
  TrimScratch(m);
  return 1;
}

int l_clear(lua_State* L) {
  lua_settop(L, 2);
  PbState* s = PushState(L);
  int st = lua_gettop(L);
  if (lua_isnoneornil(L, 1)) {
    extlibs::Guarded(L, [&] {
      s->Clear();
      return 0;
    });
    for (int i = kUvHooks; i <= kUvCount; ++i) {
      lua_newtable(L);
      lua_setiuservalue(L, st, i);
    }
    return 0;
  }
  size_t n = 0;
  const char* name = luaL_checklstring(L, 1, &n);
  Type* t = s->Find(std::string_view(name, n));
  if (t == nullptr) return 0;
  if (lua_isnoneornil(L, 2)) {
    extlibs::Guarded(L, [&] {
      t->Undefine();
      std::erase(s->order, t);
      return 0;
    });
    InternNames(L, *s, st);
    return 0;
  }
  Field* f = lua_type(L, 2) == LUA_TNUMBER ? t->Find(static_cast<uint32_t>(lua_tointeger(L, 2)))
                                           : t->FindName(luaL_checkstring(L, 2));
  if (f == nullptr) return 0;
  extlibs::Guarded(L, [&] {
    std::erase_if(t->fields, [&](const auto& g) { return g.get() == f; });
    t->Reindex();
    return 0;
  });
  InternNames(L, *s, st);
  return 0;
}

// ".full.Name", "Name", kind.
int PushTypeInfo(lua_State* L, const Type* t) {
  lua_pushfstring(L, ".%s", t->name.c_str());
  size_t dot = t->name.rfind('.');
  const char* base = t->name.c_str() + (dot == std::string::npos ? 0 : dot + 1);
  lua_pushstring(L, base);
  lua_pushstring(L, t->isEnum ? "enum" : t->isMap ? "map" : "message");
  return 3;
}

int l_type(lua_State* L) {
  size_t n = 0;
  const char* name = luaL_checklstring(L, 1, &n);
  PbState* s = PushState(L);
  const Type* t = s->Find(std::string_view(name, n));
  if (t == nullptr) return 0;
  return PushTypeInfo(L, t);
}

int TypesNext(lua_State* L) {
  auto* s = static_cast<PbState*>(lua_touserdata(L, lua_upvalueindex(1)));
  lua_Integer i = lua_tointeger(L, lua_upvalueindex(2));
  while (static_cast<size_t>(i) < s->order.size() && !s->order[static_cast<size_t>(i)]->defined) ++i;
  if (static_cast<size_t>(i) >= s->order.size()) return 0;
  lua_pushinteger(L, i + 1);
  lua_replace(L, lua_upvalueindex(2));
  return PushTypeInfo(L, s->order[static_cast<size_t>(i)]);
}

int l_types(lua_State* L) {
  PushState(L);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, TypesNext, 2);
  return 1;
}

const char* LabelOf(const Field* f) {
  if (f->repeated) return f->packed ? "packed" : "repeated";
  return "optional";
}

// name, number, type, default (nil unless the schema gives one), label,
// oneof name and index.
int PushFieldInfo(lua_State* L, const Type* t, const Field* f, int st) {
  lua_pushstring(L, f->name.c_str());
  lua_pushinteger(L, f->number);
  uint8_t k = KindOf(f);
  if (f->sub != nullptr && (k == kMessage || k == kEnum || k == kGroup))
    lua_pushfstring(L, ".%s", f->sub->name.c_str());
  else
    lua_pushstring(L, kKindNames[k]);
  if (f->hasDefault && !f->repeated) {
    lua_getiuservalue(L, st, kUvNames);
    PushDefault(L, Mod(L).opt, f, lua_gettop(L));
    lua_remove(L, -2);
  } else {
    lua_pushnil(L);
  }
  lua_pushstring(L, LabelOf(f));
  if (f->oneof >= 0) {
    lua_pushstring(L, t->oneofs[static_cast<size_t>(f->oneof)].c_str());
    lua_pushinteger(L, f->oneofDecl);
    return 7;
  }
  return 5;
}

int l_field(lua_State* L) {
  size_t n = 0;
  const char* name = luaL_checklstring(L, 1, &n);
  if (lua_type(L, 2) != LUA_TNUMBER) luaL_checkstring(L, 2);
  PbState* s = PushState(L);
  int st = lua_gettop(L);
  const Type* t = s->Find(std::string_view(name, n));
  if (t == nullptr) return 0;
  if (t->isEnum) {
    const EnumValue* v = lua_type(L, 2) == LUA_TNUMBER ? t->ValueByNumber(static_cast<int32_t>(lua_tointeger(L, 2)))
                                                       : t->ValueByName(lua_tostring(L, 2));
    if (v == nullptr) return 0;
    lua_pushstring(L, v->name.c_str());
    lua_pushinteger(L, v->number);
    return 2;
  }
  const Field* f = lua_type(L, 2) == LUA_TNUMBER ? t->Find(static_cast<uint32_t>(lua_tointeger(L, 2)))
                                                 : t->FindName(lua_tostring(L, 2));
  if (f == nullptr) return 0;
  return PushFieldInfo(L, t, f, st);
}

// Upvalues: the module, the state, the type name, the next index.
int FieldsNext(lua_State* L) {
  auto* s = static_cast<PbState*>(lua_touserdata(L, lua_upvalueindex(2)));
  const Type* t = s->Find(lua_tostring(L, lua_upvalueindex(3)));
  lua_Integer i = lua_tointeger(L, lua_upvalueindex(4));
  if (t == nullptr) return 0;
  lua_pushinteger(L, i + 1);
  lua_replace(L, lua_upvalueindex(4));
  if (t->isEnum) {
    if (static_cast<size_t>(i) >= t->values.size()) return 0;
    const EnumValue& v = t->values[static_cast<size_t>(i)];
    lua_pushstring(L, v.name.c_str());
    lua_pushinteger(L, v.number);
    return 2;
  }
  if (static_cast<size_t>(i) >= t->fields.size()) return 0;
  return PushFieldInfo(L, t, t->fields[static_cast<size_t>(i)].get(), lua_upvalueindex(2));
}

int l_fields(lua_State* L) {
  luaL_checkstring(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  PushState(L);
  lua_pushvalue(L, 1);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, FieldsNext, 4);
  return 1;
}

int l_enum(lua_State* L) {
  size_t n = 0;
  const char* name = luaL_checklstring(L, 1, &n);
  if (lua_type(L, 2) != LUA_TNUMBER) luaL_checkstring(L, 2);
  PbState* s = PushState(L);
  const Type* e = s->Find(std::string_view(name, n));
  if (e == nullptr || !e->isEnum) return 0;
  if (lua_type(L, 2) == LUA_TNUMBER) {
    const EnumValue* v = e->ValueByNumber(static_cast<int32_t>(lua_tointeger(L, 2)));
    if (v == nullptr) return 0;
    lua_pushstring(L, v->name.c_str());
    return 1;
  }
  size_t len = 0;
  const char* s2 = lua_tolstring(L, 2, &len);
  int64_t h = 0;
  if (ParseHashInteger(s2, len, h)) {
    const EnumValue* v = e->ValueByNumber(static_cast<int32_t>(h));
    if (v == nullptr) return 0;
    lua_pushstring(L, v->name.c_str());
    return 1;
  }
  const EnumValue* v = e->ValueByName(std::string_view(s2, len));
  if (v == nullptr) return 0;
  lua_pushinteger(L, v->number);
  return 1;
}

// defaults(type) -> the default table; defaults(type, t|nil) sets or clears it
// and gives the previous one. "*map" and "*array" name the metatables of the
// map and array tables decoding makes.
int l_defaults(lua_State* L) {
  size_t n = 0;
  const char* name = luaL_checklstring(L, 1, &n);
  bool set = lua_gettop(L) >= 2;
  if (set && !lua_isnil(L, 2)) luaL_checktype(L, 2, LUA_TTABLE);
  PbState* s = PushState(L);
  int st = lua_gettop(L);
  std::string_view nv(name, n);
  if (nv == "*map" || nv == "*array") {
    lua_getiuservalue(L, st, kUvMetas);
    int slot = nv == "*map" ? 1 : 2;
    lua_rawgeti(L, -1, slot);
    if (set) {
      lua_pushvalue(L, 2);
      lua_rawseti(L, -3, slot);
    }
    return 1;
  }
  Type* t = s->Find(nv);
  if (t == nullptr) return 0;
  if (!set) {
    PushDefaultsTable(L, Mod(L).opt, t, st);
    return 1;
  }
  lua_getiuservalue(L, st, kUvDefaults);
  int defs = lua_gettop(L);
  if (t->customDefaults)
    lua_rawgeti(L, defs, t->id);
  else
    lua_pushnil(L);
  lua_pushvalue(L, 2);
  lua_rawseti(L, defs, t->id);
  t->customDefaults = !lua_isnil(L, 2);
  lua_getiuservalue(L, st, kUvCache);
  lua_pushnil(L);
  lua_rawseti(L, -2, -t->id);
  lua_pop(L, 1);
  return 1;
}

int SetHook(lua_State* L, int uv, bool Type::*flag) {
  size_t n = 0;
  const char* name = luaL_checklstring(L, 1, &n);
  bool set = lua_gettop(L) >= 2;
  if (set && !lua_isnil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
  PbState* s = PushState(L);
  int st = lua_gettop(L);
  Type* t = s->Find(std::string_view(name, n));
  if (t == nullptr) luaL_error(L, "unknown type '%s'", name);
  lua_getiuservalue(L, st, uv);
  lua_rawgeti(L, -1, t->id);
  if (set) {
    lua_pushvalue(L, 2);
    lua_rawseti(L, -3, t->id);
    t->*flag = !lua_isnil(L, 2);
  }
  return 1;
}

int l_hook(lua_State* L) { return SetHook(L, kUvHooks, &Type::decHook); }
int l_encode_hook(lua_State* L) { return SetHook(L, kUvEncHooks, &Type::encHook); }

int l_option(lua_State* L) {
  size_t n = 0;
  const char* name = luaL_checklstring(L, 1, &n);
  Options& o = Mod(L).opt;
  std::string_view v(name, n);
  if (v == "enum_as_name") o.enumAsValue = false;
  else if (v == "enum_as_value") o.enumAsValue = true;
  else if (v == "int64_as_number") o.int64Mode = 0;
  else if (v == "int64_as_string") o.int64Mode = 1;
  else if (v == "int64_as_hexstring") o.int64Mode = 2;
  else if (v == "auto_default_values") o.defaults = 0;
  else if (v == "no_default_values") o.defaults = 1;
  else if (v == "use_default_values") o.defaults = 2;
  else if (v == "use_default_metatable") o.defaults = 3;
  else if (v == "enable_hooks") o.hooks = true;
  else if (v == "disable_hooks") o.hooks = false;
  else if (v == "enable_enchooks") o.encHooks = true;
  else if (v == "disable_enchooks") o.encHooks = false;
  else if (v == "encode_default_values") o.encodeDefaults = true;
  else if (v == "no_encode_default_values") o.encodeDefaults = false;
  else if (v == "decode_default_array") o.decodeDefaultArray = true;
  else if (v == "no_decode_default_array") o.decodeDefaultArray = false;
  else if (v == "decode_default_message") o.decodeDefaultMessage = true;
  else if (v == "no_decode_default_message") o.decodeDefaultMessage = false;
  else if (v == "encode_order" || v == "no_encode_order") {}  // fields are always written in number order
  else luaL_argerror(L, 1, lua_pushfstring(L, "invalid option '%s'", name));
  // Default tables were made under the old options.
  PushState(L);
  lua_newtable(L);
  lua_setiuservalue(L, -2, kUvCache);
  lua_pushvalue(L, 1);
  return 1;
}

// state() -> the current state; state(s|nil) -> sets it (nil: a fresh one on
// next use) and gives the previous one.
int l_state(lua_State* L) {
  bool set = lua_gettop(L) >= 1;
  if (set && !lua_isnil(L, 1)) luaL_checkudata(L, 1, kStateMt);
  Module& m = Mod(L);
  if (lua_getiuservalue(L, lua_upvalueindex(1), 1) != LUA_TUSERDATA) {
    lua_pop(L, 1);
    PushState(L);
  }
  if (set) {
    lua_pushvalue(L, 1);
    lua_setiuservalue(L, lua_upvalueindex(1), 1);
    m.cur = lua_isnil(L, 1) ? nullptr : static_cast<PbState*>(lua_touserdata(L, 1));
  }
  return 1;
}

// pack(type, ...) -> bytes of a message whose fields, in number order, take
// the values given; unpack(data, type[, names...]) -> the values back.
int l_pack(lua_State* L) {
  luaL_checkstring(L, 1);
  int nargs = lua_gettop(L);
  PushState(L);
  int st = lua_gettop(L);
  Type* t = CheckType(L, st, 1, "pb.pack");
  lua_getiuservalue(L, st, kUvNames);
  int names = lua_gettop(L);
  lua_createtable(L, 0, nargs);
  int msg = lua_gettop(L);
  for (int i = 2; i <= nargs && static_cast<size_t>(i - 2) < t->sorted.size(); ++i) {
    lua_rawgeti(L, names, t->sorted[static_cast<size_t>(i - 2)]->nameRef);
    lua_pushvalue(L, i);
    lua_rawset(L, msg);
  }
  size_t size = EncodeMessage(L, st, t, msg);
  lua_pushlstring(L, Mod(L).out.data(), size);
  TrimScratch(Mod(L));
  return 1;
}

int l_unpack(lua_State* L) {
  size_t len = 0;
  const char* data = CheckData(L, 1, &len);
  luaL_checkstring(L, 2);
  int nargs = lua_gettop(L);
  PushState(L);
  int st = lua_gettop(L);
  Type* t = CheckType(L, st, 2, "pb.unpack");
  lua_createtable(L, 0, static_cast<int>(t->fields.size()));
  DecodeInto(L, st, t, data, len, lua_tostring(L, 2));
  int msg = lua_gettop(L);
  lua_getiuservalue(L, st, kUvNames);
  int names = lua_gettop(L);
  int count = 0;
  if (nargs > 2) {
    for (int i = 3; i <= nargs; ++i) {
      const Field* f = lua_type(L, i) == LUA_TNUMBER ? t->Find(static_cast<uint32_t>(lua_tointeger(L, i)))
                                                     : t->FindName(luaL_checkstring(L, i));
      if (f == nullptr) luaL_argerror(L, i, "no such field");
      luaL_checkstack(L, 2, "too many results");
      lua_rawgeti(L, names, f->nameRef);
      lua_rawget(L, msg);
      ++count;
    }
    return count;
  }
  luaL_checkstack(L, static_cast<int>(t->sorted.size()) + 2, "too many results");
  for (const Field* f : t->sorted) {
    lua_rawgeti(L, names, f->nameRef);
    lua_rawget(L, msg);
    ++count;
  }
  return count;
}

int l_typefmt(lua_State* L) {
  static const char* const kFormats[][2] = {
      {"double", "F"}, {"float", "f"},   {"int64", "I"},    {"uint64", "U"},   {"int32", "i"},
      {"fixed64", "X"}, {"fixed32", "x"}, {"bool", "b"},    {"string", "s"},   {"group", "s"},
      {"message", "s"}, {"bytes", "s"},  {"uint32", "u"},   {"enum", "v"},     {"sfixed32", "y"},
      {"sfixed64", "Y"}, {"sint32", "j"}, {"sint64", "J"},
  };
  const char* name = luaL_checkstring(L, 1);
  for (const auto& f : kFormats) {
    if (std::strcmp(name, f[0]) == 0) {
      lua_pushstring(L, f[1]);
      return 1;
    }
  }
  for (const auto& f : kFormats) {
    if (std::strcmp(name, f[1]) == 0 && std::strcmp(f[0], "group") != 0 && std::strcmp(f[0], "message") != 0 &&
        std::strcmp(f[0], "bytes") != 0) {
      lua_pushstring(L, f[0]);
      return 1;
    }
  }
  // A loaded type's name: messages are length-delimited, enums varints.
  PbState* s = PushState(L);
  if (const Type* t = s->Find(name)) {
    lua_pushstring(L, t->isEnum ? "v" : "s");
    return 1;
  }
  return luaL_argerror(L, 1, "unknown type");
}

}  // namespace

extern "C" int luaopen_pb(lua_State* L) {
  static const luaL_Reg kFuncs[] = {
      {"load", l_load},         {"loadfile", l_loadfile},     {"encode", l_encode},   {"decode", l_decode},
      {"clear", l_clear},       {"type", l_type},             {"types", l_types},     {"field", l_field},
      {"fields", l_fields},     {"enum", l_enum},             {"defaults", l_defaults}, {"hook", l_hook},
      {"encode_hook", l_encode_hook}, {"option", l_option},   {"state", l_state},     {"pack", l_pack},
      {"unpack", l_unpack},     {"typefmt", l_typefmt},       {nullptr, nullptr},
  };
  if (luaL_newmetatable(L, kStateMt)) {
    lua_pushcfunction(L, StateGc);
    lua_setfield(L, -2, "__gc");
    lua_pushstring(L, kStateMt);
    lua_setfield(L, -2, "__name");
  }
  lua_pop(L, 1);
  extlibs::pbwire::RegisterWireTypes(L);
  lua_createtable(L, 0, 32);
  void* mem = lua_newuserdatauv(L, sizeof(Module), 1);
  extlibs::Guarded(L, [&] {
    new (mem) Module();
    return 0;
  });
  if (luaL_newmetatable(L, kModuleMt)) {
    lua_pushcfunction(L, [](lua_State* S) {
      static_cast<Module*>(lua_touserdata(S, 1))->~Module();
      return 0;
    });
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  luaL_setfuncs(L, kFuncs, 1);
  extlibs::pbwire::AddHelpers(L);
  lua_pushstring(L, kVersion);
  lua_setfield(L, -2, "_VERSION");
  // The submodules load by require as well.
  extlibs::Preload(L, "pb.buffer", luaopen_pb_buffer);
  extlibs::Preload(L, "pb.slice", luaopen_pb_slice);
  extlibs::Preload(L, "pb.conv", luaopen_pb_conv);
  extlibs::Preload(L, "pb.io", luaopen_pb_io);
  return 1;
}
