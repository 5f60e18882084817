#pragma once
// Scene objects: name, activation through the hierarchy, layer, tag, and the
// components attached to them. The runtime owns every live object; the
// free functions below create, clone and destroy them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

class Transform;
class Scene;
class Runtime;

enum class HideFlags : unsigned {
  None = 0,
  HideInHierarchy = 1,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
  DontSave = 52,
  HideAndDontSave = 61,
};

class GameObject : public Object {
  QUOR_OBJECT(platform::GameObject, "Engine.GameObject", Object)
  struct Key {};

 public:
  // Creates the object in the active scene of the current runtime, active,
  // with a plain transform (or a RectTransform when asked).
  static std::shared_ptr<GameObject> Create(std::string name = "New Game Object");
  static std::shared_ptr<GameObject> Create(std::string name, const std::shared_ptr<Transform>& parent);
  static std::shared_ptr<GameObject> CreateWithRectTransform(std::string name,
                                                              const std::shared_ptr<Transform>& parent = nullptr);
  // First active object at "Root/Child/..." in the loaded scenes; with a bare
  // name, the first active object of that name in creation order.
  static std::shared_ptr<GameObject> Find(std::string_view path);

  GameObject(Key, std::string name, Runtime* runtime);
  ~GameObject() override;

  std::shared_ptr<Transform> transform() const;
  Transform* TransformRaw() const { return transform_; }
  std::shared_ptr<Scene> scene() const;
  Scene* SceneRaw() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  int layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  HideFlags hideFlags() const { return hideFlags_; }
  void SetHideFlags(HideFlags f) { hideFlags_ = f; }
  uint64_t CreationOrder() const { return seq_; }

  void SetName(std::string name) override;
  std::string LogPath() const override;

  // Null (logged) when the type allows one per object and one is there, or
  // the type is unknown or abstract. Required components are added first.
  template <class T>
  std::shared_ptr<T> AddComponent() {
    return std::static_pointer_cast<T>(AddComponent(ComponentRegistry::Instance().Ensure<T>()));
  }
  std::shared_ptr<Component> AddComponent(const ComponentType& type);
  std::shared_ptr<Component> AddComponent(std::string_view typeName);
  template <class T>
  std::shared_ptr<T> GetOrAddComponent() {
    if (auto c = GetComponent<T>()) return c;
    return AddComponent<T>();
  }

  // By C++ type (interfaces too), first in component order.
  template <class T>
  std::shared_ptr<T> GetComponent() const {
    for (const auto& c : components_)
      if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetComponents() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& c : components_)
      if (auto t = std::dynamic_pointer_cast<T>(c)) out.push_back(std::move(t));
    return out;
  }
  // By runtime type (a type handed over from a script), or by full or simple
  // type name.
  std::shared_ptr<Component> GetComponent(const TypeInfo& type) const;
  std::shared_ptr<Component> GetComponent(std::string_view typeName) const;

  // Self first, then depth-first in sibling order. Inactive objects are
  // skipped unless asked for.
  template <class T>
  std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const {
    std::shared_ptr<T> found;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<std::shared_ptr<T>> out;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
      for (auto& c : go.GetComponents<T>()) out.push_back(std::move(c));
      return true;
    });
    return out;
  }
  // The same walks for a runtime type given by full or simple name (a type
  // handed over from a script); active objects only unless asked.
  std::shared_ptr<Component> GetComponentInChildren(std::string_view typeName, bool includeInactive = false) const;
  std::vector<std::shared_ptr<Component>> GetComponentsInChildren(std::string_view typeName,
                                                                  bool includeInactive = false) const;
  // Self first, then up the parents.
  template <class T>
  std::shared_ptr<T> GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* go = this; go != nullptr; go = go->ParentObject())
      if (includeInactive || go->activeInHierarchy())
        if (auto c = go->GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

  // Every component of this object that registered `name` runs it; false
  // when none did.
  bool SendMessage(std::string_view name, const std::string* arg = nullptr) const;

 private:
  friend class Runtime;
  friend class Transform;
  friend class SceneManager;
  friend class SceneDocument;
  friend std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<GameObject>&, const std::shared_ptr<Transform>&,
                                                 bool);
  friend std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<GameObject>&, Vector3, Quaternion,
                                                 const std::shared_ptr<Transform>&);

  // Not live yet (inactive in the hierarchy), under `parent` or as the last
  // root of `scene`; the caller activates it once its state is set.
  static std::shared_ptr<GameObject> CreateLive(std::string name, const std::shared_ptr<Transform>& parent, bool rect);
  static std::shared_ptr<GameObject> CreateDormant(Runtime& rt, std::string name, bool rect, Scene* scene,
                                                   Transform* parent);
  static std::shared_ptr<GameObject> InstantiateImpl(const std::shared_ptr<GameObject>& original, Transform* parent,
                                                     bool worldPositionStays, const Vector3* position,
                                                     const Quaternion* rotation);

  template <class F>
  void VisitSubtree(bool includeInactive, F&& f) const;
  const GameObject* ParentObject() const;
  void AttachComponent(std::shared_ptr<Component> c);

  Runtime* runtime_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  uint64_t seq_ = 0;
  int layer_ = 0;
  HideFlags hideFlags_ = HideFlags::None;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
};

// Deferred to the end of the frame: the object still tests non-null until
// then. Destroying a scene object destroys its subtree.
void Destroy(const std::shared_ptr<Object>& obj);
// Takes effect at once.
void DestroyImmediate(const std::shared_ptr<Object>& obj);
// Keeps a root object (and its subtree) across single-mode scene loads.
void DontDestroyOnLoad(const std::shared_ptr<GameObject>& go);

// Clones the object with its components, their registered fields and the
// clone hook's state, and its children. Without a parent the copy is a root
// at the original's world pose; with one it keeps the original's local pose
// unless worldPositionStays.
std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<GameObject>& original,
                                        const std::shared_ptr<Transform>& parent = nullptr,
                                        bool worldPositionStays = false);
std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<GameObject>& original, Vector3 position,
                                        Quaternion rotation, const std::shared_ptr<Transform>& parent = nullptr);
// Clones the component's object and returns the copy's matching component.
template <class T>
std::shared_ptr<T> Instantiate(const std::shared_ptr<T>& original, const std::shared_ptr<Transform>& parent = nullptr)
  requires std::is_base_of_v<Component, T>
{
  if (IsNull(original)) {
    Debug::LogError("The Object you want to instantiate is null.");
    return nullptr;
  }
  auto go = original->gameObject();
  auto copy = Instantiate(go, parent);
  if (!copy) return nullptr;
  const auto& a = go->Components();
  const auto& b = copy->Components();
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i].get() == original.get()) return std::dynamic_pointer_cast<T>(b[i]);
  return nullptr;
}

template <class T>
std::shared_ptr<T> Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
std::shared_ptr<T> Component::GetComponentInChildren(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::shared_ptr<T> Component::GetComponentInParent(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<std::shared_ptr<T>> Component::GetComponents() const {
  return owner_ ? owner_->GetComponents<T>() : std::vector<std::shared_ptr<T>>{};
}

}  // namespace platform

#include "platform/Transform.h"

namespace platform {

template <class F>
void GameObject::VisitSubtree(bool includeInactive, F&& f) const {
  // Iterative pre-order walk: self, then children in sibling order.
  std::vector<const Transform*> stack{transform_};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    const GameObject* go = t->Owner();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (!f(*go)) return;
    const auto& kids = t->Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
}

}  // namespace platform
