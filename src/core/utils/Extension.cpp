#include "core/utils/Extension.h"

#include "core/utils/Errors.h"
#include "platform/Log.h"

using platform::Component;
using platform::GameObject;

namespace {

void RequireAlive(const platform::Object* o, const char* what) {
  if (platform::IsNull(o))
    throw Quor::NullReferenceError(std::string(what) + ": the object is null or destroyed");
}

}  // namespace

std::shared_ptr<GameObject> Extension::OwnerOf(const std::shared_ptr<Component>& c) {
  RequireAlive(c.get(), "RequireComponent");
  return c->gameObject();
}

std::shared_ptr<Component> Extension::RequireComponent(const std::shared_ptr<GameObject>& go,
                                                       const platform::ComponentType& type) {
  RequireAlive(go.get(), "RequireComponent");
  if (auto c = go->GetComponent(*type.type)) return c;
  return go->AddComponent(type);
}

std::shared_ptr<Component> Extension::RequireComponent(const std::shared_ptr<GameObject>& go,
                                                       const platform::TypeInfo& type) {
  RequireAlive(go.get(), "RequireComponent");
  const auto* entry = platform::ComponentRegistry::Instance().Find(type);
  if (!entry) {
    if (auto c = go->GetComponent(type)) return c;
    platform::Debug::LogError("RequireComponent: " + std::string(type.fullName) +
                              " is not a registered component type");
    return nullptr;
  }
  return RequireComponent(go, *entry);
}

std::string Extension::ScenePath(const std::shared_ptr<platform::Transform>& t) {
  RequireAlive(t.get(), "ScenePath");
  return t->FullPath();
}

std::string Extension::ScenePath(const std::shared_ptr<Component>& c) {
  RequireAlive(c.get(), "ScenePath");
  return c->transform()->FullPath();
}

std::string Extension::ScenePath(const std::shared_ptr<GameObject>& go) {
  RequireAlive(go.get(), "ScenePath");
  return go->transform()->FullPath();
}

const platform::TypeInfo* Extension::FindType(std::string_view typeName) {
  if (const auto* entry = platform::ComponentRegistry::Instance().Find(typeName)) return entry->type;
  platform::Debug::LogError("No component type named \"" + std::string(typeName) + "\"");
  return nullptr;
}
