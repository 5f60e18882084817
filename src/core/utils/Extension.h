#pragma once
// The scene path of an object, the engine's null test and get-or-add of a
// component. Get-or-add lives here once; EngineExtend::SafeAddComponent and
// EngineUtils::TryAddComponent forward to it.

#include <memory>
#include <string>
#include <string_view>

#include "platform/GameObject.h"

class Extension {
 public:
  static bool IsNull(const platform::Object* o) { return platform::IsNull(o); }
  template <class T>
  static bool IsNull(const std::shared_ptr<T>& o) {
    return platform::IsNull(o);
  }

  // The object's component of type T, added when missing. A null or
  // destroyed object raises Quor::NullReferenceError.
  template <class T>
  static std::shared_ptr<T> RequireComponent(const std::shared_ptr<platform::GameObject>& go) {
    return std::static_pointer_cast<T>(
        RequireComponent(go, platform::ComponentRegistry::Instance().Ensure<T>()));
  }
  template <class T>
    requires(!std::is_same_v<T, platform::GameObject>)
  static std::shared_ptr<T> RequireComponent(const std::shared_ptr<platform::Component>& c) {
    return RequireComponent<T>(OwnerOf(c));
  }
  // By a type handed over at run time (null, logged, for an unregistered type).
  static std::shared_ptr<platform::Component> RequireComponent(
      const std::shared_ptr<platform::GameObject>& go, const platform::TypeInfo& type);
  static std::shared_ptr<platform::Component> RequireComponent(
      const std::shared_ptr<platform::Component>& c, const platform::TypeInfo& type) {
    return RequireComponent(OwnerOf(c), type);
  }
  static std::shared_ptr<platform::Component> RequireComponent(
      const std::shared_ptr<platform::GameObject>& go, const platform::ComponentType& type);

  // A component type named by a script (full or simple name); null, logged,
  // when the registry knows no such type.
  static const platform::TypeInfo* FindType(std::string_view typeName);

  // The names from the scene root down to the object, joined by "/".
  static std::string ScenePath(const platform::Transform& t) { return t.FullPath(); }
  static std::string ScenePath(const std::shared_ptr<platform::Transform>& t);
  static std::string ScenePath(const std::shared_ptr<platform::Component>& c);
  static std::string ScenePath(const std::shared_ptr<platform::GameObject>& go);

 private:
  static std::shared_ptr<platform::GameObject> OwnerOf(const std::shared_ptr<platform::Component>& c);
};
