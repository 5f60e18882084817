#pragma once
// Component types by full dotted name: a factory, the "at most one per
// object" and "requires component" attributes, JSON field setters for scene
// documents and templates, field copiers for Instantiate, and the per-type
// table of operations callable by name (SendMessage, Invoke, Java messages).
//
// A type describes itself in an optional static member
//   static void Describe(platform::TypeBuilder<Foo>& b);
// which runs the first time the type is registered or added to an object.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/CloneMap.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace platform {

// Resolves object references written in a document: {"ref": "Root/Child"}
// optionally with "component": "Full.Type.Name".
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  virtual std::shared_ptr<Object> Resolve(const nlohmann::json& ref, const TypeInfo& want) const = 0;
};

using MessageFn = std::function<void(Component&, const std::string* arg)>;

struct FieldInfo {
  std::string name;
  std::function<bool(Component&, const nlohmann::json&, const FieldContext&)> set;
  std::function<void(Component&, const Component&, const CloneMap&)> copy;  // may be empty
};

class ComponentType {
 public:
  const TypeInfo* type = nullptr;
  std::function<std::shared_ptr<Component>()> create;  // empty for abstract types
  bool disallowMultiple = false;
  // Runs in the editor too, when the application is not playing. Recorded
  // for the editor and for code that asks; the headless runtime runs every
  // behaviour either way.
  bool runInEditor = false;
  std::vector<const ComponentType*> required;
  std::vector<FieldInfo> fields;
  std::unordered_map<std::string, MessageFn> messages;

  const FieldInfo* OwnField(std::string_view name) const;
};

// A serialized record: a plain struct stored as a JSON object inside a
// component field (an entry of a bind list, say). It names its fields once,
//   static void DescribeRecord(platform::RecordBuilder<Entry>& b) {
//     b.Field("Watcher", &Entry::Watcher).Field("Path", &Entry::Path);
//   }
// and then reads, and copies with its references remapped, wherever a field
// holds it: by value, through a shared_ptr, or in a vector of either.
template <class R>
class RecordBuilder;

template <class R>
concept SerializedRecord = requires(RecordBuilder<R>& b) { R::DescribeRecord(b); };

template <class R>
struct RecordField {
  std::string name;
  std::function<bool(R&, const nlohmann::json&, const FieldContext&)> read;
  std::function<void(R&, const R&, const CloneMap&)> copy;
};

template <class R>
const std::vector<RecordField<R>>& RecordFieldsOf();

namespace field_codec {

bool ReadFloats(const nlohmann::json& j, float* out, size_t n);

template <class M>
bool Read(const nlohmann::json& j, M& out, const FieldContext& ctx);

template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

template <class M>
void Copy(M& dst, const M& src, const CloneMap& map);

// A missing or null key keeps the field's default; a present key that does
// not read fails the record.
template <class R>
bool ReadRecord(const nlohmann::json& j, R& out, const FieldContext& ctx) {
  if (!j.is_object()) return false;
  R r{};
  for (const auto& f : RecordFieldsOf<R>()) {
    auto it = j.find(f.name);
    if (it == j.end() || it->is_null()) continue;
    if (!f.read(r, *it, ctx)) return false;
  }
  out = std::move(r);
  return true;
}

template <class M>
bool Read(const nlohmann::json& j, M& out, const FieldContext& ctx) {
  if constexpr (SerializedRecord<M>) {
    return ReadRecord(j, out, ctx);
  } else if constexpr (std::is_same_v<M, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<M>) {
    if (!j.is_number_integer()) return false;
    out = static_cast<M>(j.get<long long>());
    return true;
  } else if constexpr (std::is_integral_v<M>) {
    if (!j.is_number_integer()) return false;
    out = static_cast<M>(j.get<long long>());
    return true;
  } else if constexpr (std::is_floating_point_v<M>) {
    if (!j.is_number()) return false;
    out = static_cast<M>(j.get<double>());
    return true;
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (std::is_same_v<M, Vector2>) {
    return ReadFloats(j, &out.x, 2);
  } else if constexpr (std::is_same_v<M, Vector3>) {
    return ReadFloats(j, &out.x, 3);
  } else if constexpr (std::is_same_v<M, Vector4>) {
    return ReadFloats(j, &out.x, 4);
  } else if constexpr (std::is_same_v<M, Quaternion>) {
    float v[4];
    if (!ReadFloats(j, v, 4)) return false;
    out = Quaternion(v[3], v[0], v[1], v[2]);
    return true;
  } else if constexpr (std::is_same_v<M, Color>) {
    float v[4] = {0, 0, 0, 1};
    if (!(j.is_array() && j.size() == 3 ? ReadFloats(j, v, 3) : ReadFloats(j, v, 4))) return false;
    out = Color{v[0], v[1], v[2], v[3]};
    return true;
  } else if constexpr (IsSharedPtr<M>::value) {
    using U = typename M::element_type;
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if constexpr (SerializedRecord<U>) {
      auto r = std::make_shared<U>();
      if (!ReadRecord(j, *r, ctx)) return false;
      out = std::move(r);
      return true;
    } else {
      auto o = std::dynamic_pointer_cast<U>(ctx.Resolve(j, U::StaticType()));
      if (!o) return false;
      out = std::move(o);
      return true;
    }
  } else if constexpr (IsVector<M>::value) {
    if (!j.is_array()) return false;
    M v;
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!Read(j[i], v[i], ctx)) return false;
    out = std::move(v);
    return true;
  } else {
    static_assert(sizeof(M) == 0, "no JSON reader for this field type");
  }
}

// Whether copying M must look inside it: a record, or something holding one.
template <class M>
constexpr bool HoldsRecord() {
  if constexpr (SerializedRecord<M>) return true;
  else if constexpr (IsSharedPtr<M>::value) return SerializedRecord<typename M::element_type>;
  else if constexpr (IsVector<M>::value) return HoldsRecord<typename M::value_type>();
  else return false;
}

template <class M>
void Copy(M& dst, const M& src, const CloneMap& map) {
  if constexpr (SerializedRecord<M>) {
    dst = src;
    for (const auto& f : RecordFieldsOf<M>()) f.copy(dst, src, map);
  } else if constexpr (IsSharedPtr<M>::value && HoldsRecord<M>()) {
    // A record held by pointer is the clone's own copy.
    if (!src) {
      dst = nullptr;
    } else {
      auto r = std::make_shared<typename M::element_type>();
      Copy(*r, *src, map);
      dst = std::move(r);
    }
  } else if constexpr (IsSharedPtr<M>::value) {
    dst = map.Map(src);
  } else if constexpr (IsVector<M>::value && HoldsRecord<M>()) {
    M out(src.size());
    for (size_t i = 0; i < src.size(); ++i) Copy(out[i], src[i], map);
    dst = std::move(out);
  } else if constexpr (IsVector<M>::value) {
    if constexpr (IsSharedPtr<typename M::value_type>::value)
      dst = map.Map(src);
    else
      dst = src;
  } else {
    dst = src;
  }
}

}  // namespace field_codec

template <class R>
class RecordBuilder {
 public:
  template <class M>
  RecordBuilder& Field(std::string name, M R::*member) {
    RecordField<R> f;
    f.name = std::move(name);
    f.read = [member](R& r, const nlohmann::json& j, const FieldContext& ctx) {
      return field_codec::Read(j, r.*member, ctx);
    };
    f.copy = [member](R& dst, const R& src, const CloneMap& map) { field_codec::Copy(dst.*member, src.*member, map); };
    fields_.push_back(std::move(f));
    return *this;
  }
  // A field whose clone copy is the record's own rule (a reference kept
  // only in some states, say); reading is as above.
  template <class M>
  RecordBuilder& Field(std::string name, M R::*member, std::function<void(R&, const R&, const CloneMap&)> copy) {
    Field(std::move(name), member);
    fields_.back().copy = std::move(copy);
    return *this;
  }
  std::vector<RecordField<R>> Take() { return std::move(fields_); }

 private:
  std::vector<RecordField<R>> fields_;
};

template <class R>
const std::vector<RecordField<R>>& RecordFieldsOf() {
  static const std::vector<RecordField<R>> fields = [] {
    RecordBuilder<R> b;
    R::DescribeRecord(b);
    return b.Take();
  }();
  return fields;
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& e) : e_(e) {}

  // A public or private data member (private ones from inside Describe).
  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = std::move(name);
    f.set = [member](Component& c, const nlohmann::json& j, const FieldContext& ctx) {
      return field_codec::Read(j, static_cast<T&>(c).*member, ctx);
    };
    f.copy = [member](Component& dst, const Component& src, const CloneMap& map) {
      field_codec::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, map);
    };
    e_.fields.push_back(std::move(f));
    return *this;
  }

  // A writable property set through code; the clone hook copies its state.
  TypeBuilder& Property(std::string name,
                        std::function<bool(T&, const nlohmann::json&, const FieldContext&)> set) {
    FieldInfo f;
    f.name = std::move(name);
    f.set = [set = std::move(set)](Component& c, const nlohmann::json& j, const FieldContext& ctx) {
      return set(static_cast<T&>(c), j, ctx);
    };
    e_.fields.push_back(std::move(f));
    return *this;
  }

  template <class V>
  TypeBuilder& Property(std::string name, void (T::*setter)(V)) {
    using M = std::remove_cvref_t<V>;
    return Property(std::move(name), [setter](T& t, const nlohmann::json& j, const FieldContext& ctx) {
      M v{};
      if (!field_codec::Read(j, v, ctx)) return false;
      (t.*setter)(v);
      return true;
    });
  }

  template <class C>
  TypeBuilder& Message(std::string name, void (C::*fn)()) {
    e_.messages[std::move(name)] = [fn](Component& c, const std::string*) { (static_cast<T&>(c).*fn)(); };
    return *this;
  }
  template <class C>
  TypeBuilder& Message(std::string name, void (C::*fn)(const std::string&)) {
    e_.messages[std::move(name)] = [fn](Component& c, const std::string* arg) {
      static const std::string empty;
      (static_cast<T&>(c).*fn)(arg ? *arg : empty);
    };
    return *this;
  }
  TypeBuilder& Message(std::string name, MessageFn fn) {
    e_.messages[std::move(name)] = std::move(fn);
    return *this;
  }

  TypeBuilder& DisallowMultiple() {
    e_.disallowMultiple = true;
    return *this;
  }
  TypeBuilder& RunInEditor() {
    e_.runInEditor = true;
    return *this;
  }
  template <class U>
  TypeBuilder& Requires();

  const ComponentType& Entry() const { return e_; }

 private:
  ComponentType& e_;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  // Idempotent; the first call creates the entry and runs T::Describe.
  template <class T>
  TypeBuilder<T> Register() {
    return TypeBuilder<T>(EnsureEntry<T>());
  }
  template <class T>
  const ComponentType& Ensure() {
    return EnsureEntry<T>();
  }

  const ComponentType* Find(const TypeInfo& type) const;
  // Full dotted name first; a simple name when exactly one type has it.
  const ComponentType* Find(std::string_view name) const;
  // Searched from the type up through its bases.
  const FieldInfo* FindField(const TypeInfo& type, std::string_view name) const;
  const MessageFn* FindMessage(const TypeInfo& type, std::string_view name) const;
  // Every registered field of the type and its bases, base fields first.
  std::vector<const FieldInfo*> Fields(const TypeInfo& type) const;
  std::vector<std::string> TypeNames() const;

 private:
  ComponentRegistry();
  template <class T>
  ComponentType& EnsureEntry() {
    const TypeInfo& info = T::StaticType();
    if (auto* e = FindMutable(info)) return *e;
    ComponentType& e = Add(info);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      e.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
      TypeBuilder<T> b(e);
      T::Describe(b);
    }
    return e;
  }
  ComponentType* FindMutable(const TypeInfo& type);
  ComponentType& Add(const TypeInfo& type);

  std::unordered_map<const TypeInfo*, std::unique_ptr<ComponentType>> byType_;
  std::map<std::string, ComponentType*, std::less<>> byName_;
};

// Puts a component type in the registry at start, so object templates and
// scripts can name it before any C++ code touches it. Write it in the
// type's registration file (Foo_lua.cpp, whose object joins every final
// link); binding the type for Lua with Class<Foo> does the same.
#define QUOR_COMPONENT_TYPE(Type)                                              \
  [[maybe_unused]] static const bool QUOR_COMPONENT_TYPE_JOIN(kComponentType_, __LINE__) = \
      (::platform::ComponentRegistry::Instance().Ensure<Type>(), true)
#define QUOR_COMPONENT_TYPE_JOIN(a, b) QUOR_COMPONENT_TYPE_JOIN2(a, b)
#define QUOR_COMPONENT_TYPE_JOIN2(a, b) a##b

template <class T>
template <class U>
TypeBuilder<T>& TypeBuilder<T>::Requires() {
  e_.required.push_back(&ComponentRegistry::Instance().Ensure<U>());
  return *this;
}

}  // namespace platform
