#pragma once
// Base of every engine object: scene objects, components, assets, bundles,
// scenes. Owners hold objects by shared_ptr; "destroyed" is a flag on a live
// allocation, so a handle or a Lua proxy never dangles.

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Runtime type of an engine object: full dotted name (the name the scripts
// and scene documents use), the simple name, and the base type.
struct TypeInfo {
  std::string_view fullName;
  std::string_view name;
  const TypeInfo* base = nullptr;

  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
      if (t == &other) return true;
    return false;
  }
};

constexpr std::string_view SimpleTypeName(std::string_view fullName) {
  auto dot = fullName.rfind('.');
  return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

// Raised when C++ code uses an object whose destruction took effect.
class DestroyedObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  explicit Object(std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }

  const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }

  bool IsDestroyed() const { return destroyed_.load(std::memory_order_acquire); }
  // Throws DestroyedObjectError naming the type and member when destroyed.
  void CheckAlive(std::string_view member = {}) const;

  // Where the object sits, for log lines that name a context object.
  virtual std::string LogPath() const { return name_; }

  // Destruction taking effect. Called by whoever owns the object's life
  // (the runtime for scene objects, a bundle for its assets); idempotent.
  void MarkDestroyed();

 protected:
  // Hook run once when the destroyed flag turns on.
  virtual void OnMarkedDestroyed() {}

 private:
  std::string name_;
  int instanceId_;
  std::atomic<bool> destroyed_{false};
};

// The engine's null test: true for null and for destroyed objects.
inline bool IsNull(const Object* o) { return o == nullptr || o->IsDestroyed(); }
template <class T>
bool IsNull(const std::shared_ptr<T>& o) {
  return IsNull(static_cast<const Object*>(o.get()));
}

template <class T, class U>
std::shared_ptr<T> Cast(const std::shared_ptr<U>& p) {
  return std::dynamic_pointer_cast<T>(p);
}

}  // namespace platform

// Declares the runtime type of an engine class. Put it in the public part of
// the class body: QUOR_OBJECT(Quor::Main, "Quor.Main", platform::MonoBehaviour)
#define QUOR_OBJECT(Class, FullName, Base)                                   \
 public:                                                                    \
  static const ::platform::TypeInfo& StaticType() {                         \
    static const ::platform::TypeInfo t{FullName,                           \
                                        ::platform::SimpleTypeName(FullName), \
                                        &Base::StaticType()};               \
    return t;                                                               \
  }                                                                         \
  const ::platform::TypeInfo& GetType() const override { return StaticType(); }
