#include "platform/ComponentRegistry.h"

#include "platform/Behaviour.h"
#include "platform/MonoBehaviour.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"

namespace platform {

namespace field_codec {

bool ReadFloats(const nlohmann::json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace field_codec

const FieldInfo* ComponentType::OwnField(std::string_view name) const {
  for (const auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry* r = new ComponentRegistry();  // never destroyed: used from static teardown
  return *r;
}

ComponentRegistry::ComponentRegistry() {
  EnsureEntry<Component>();
  TypeBuilder<Behaviour>(EnsureEntry<Behaviour>()).Property("enabled", &Behaviour::SetEnabled);
  EnsureEntry<MonoBehaviour>();
  EnsureEntry<Transform>();
  EnsureEntry<RectTransform>();
}

ComponentType* ComponentRegistry::FindMutable(const TypeInfo& type) {
  auto it = byType_.find(&type);
  return it == byType_.end() ? nullptr : it->second.get();
}

ComponentType& ComponentRegistry::Add(const TypeInfo& type) {
  auto e = std::make_unique<ComponentType>();
  e->type = &type;
  ComponentType& ref = *e;
  byName_[std::string(type.fullName)] = &ref;
  byType_[&type] = std::move(e);
  return ref;
}

const ComponentType* ComponentRegistry::Find(const TypeInfo& type) const {
  auto it = byType_.find(&type);
  return it == byType_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it != byName_.end()) return it->second;
  const ComponentType* found = nullptr;
  for (const auto& [full, e] : byName_) {
    if (e->type->name != name) continue;
    if (found) return nullptr;  // ambiguous simple name
    found = e;
  }
  return found;
}

const FieldInfo* ComponentRegistry::FindField(const TypeInfo& type, std::string_view name) const {
  for (const TypeInfo* t = &type; t; t = t->base)
    if (const ComponentType* e = Find(*t))
      if (const FieldInfo* f = e->OwnField(name)) return f;
  return nullptr;
}

const MessageFn* ComponentRegistry::FindMessage(const TypeInfo& type, std::string_view name) const {
  for (const TypeInfo* t = &type; t; t = t->base) {
    const ComponentType* e = Find(*t);
    if (!e || e->messages.empty()) continue;
    auto it = e->messages.find(std::string(name));
    if (it != e->messages.end()) return &it->second;
  }
  return nullptr;
}

std::vector<const FieldInfo*> ComponentRegistry::Fields(const TypeInfo& type) const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const ComponentType* e = Find(**it))
      for (const auto& f : e->fields) out.push_back(&f);
  return out;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : byName_) out.push_back(name);
  return out;
}

}  // namespace platform
