#include "platform/GameObject.h"

#include <functional>

#include "platform/Behaviour.h"
#include "platform/EngineMath.h"
#include "platform/RectTransform.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"

namespace platform {

GameObject::GameObject(Key, std::string name, Runtime* runtime) : Object(std::move(name)), runtime_(runtime) {}
GameObject::~GameObject() = default;

std::shared_ptr<GameObject> GameObject::Create(std::string name) { return Create(std::move(name), nullptr); }

std::shared_ptr<GameObject> GameObject::Create(std::string name, const std::shared_ptr<Transform>& parent) {
  return CreateLive(std::move(name), parent, false);
}

std::shared_ptr<GameObject> GameObject::CreateWithRectTransform(std::string name,
                                                                const std::shared_ptr<Transform>& parent) {
  return CreateLive(std::move(name), parent, true);
}

std::shared_ptr<GameObject> GameObject::CreateLive(std::string name, const std::shared_ptr<Transform>& parent,
                                                   bool rect) {
  Runtime& rt = Runtime::Current();
  Transform* p = IsNull(parent) ? nullptr : parent.get();
  auto go = CreateDormant(rt, std::move(name), rect, rt.Scenes().ActiveSceneRaw(), p);
  rt.RefreshActivation(*go);
  return go;
}

std::shared_ptr<GameObject> GameObject::Find(std::string_view path) {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt || path.empty()) return nullptr;
  bool rooted = path.front() == '/';
  if (rooted) path.remove_prefix(1);
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto& go : rt->objects_) {
    if (go->IsDestroyed() || !go->activeInHierarchy_ || go->Name() != first) continue;
    bool isRoot = go->transform_->ParentRaw() == nullptr;
    if ((rooted || slash != std::string_view::npos) && !isRoot) continue;
    if (rest.empty()) return go;
    auto t = go->transform_->Find(rest);
    if (t && t->Owner()->activeInHierarchy_) return t->gameObject();
  }
  return nullptr;
}

std::shared_ptr<Transform> GameObject::transform() const {
  return transform_ ? std::static_pointer_cast<Transform>(transform_->shared_from_this()) : nullptr;
}

std::shared_ptr<Scene> GameObject::scene() const {
  return scene_ ? std::static_pointer_cast<Scene>(scene_->shared_from_this()) : nullptr;
}

void GameObject::SetActive(bool value) {
  if (IsDestroyed()) {
    Debug::LogError("SetActive on a destroyed object", this);
    return;
  }
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  runtime_->RefreshActivation(*this);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]", this);
    return;
  }
  layer_ = layer;
}

void GameObject::SetName(std::string name) {
  for (auto& c : components_) c->Object::SetName(name);
  Object::SetName(std::move(name));
}

std::string GameObject::LogPath() const { return transform_ ? transform_->FullPath() : Name(); }

const GameObject* GameObject::ParentObject() const {
  return transform_ && transform_->ParentRaw() ? transform_->ParentRaw()->Owner() : nullptr;
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
  c->gameObject_ = std::static_pointer_cast<GameObject>(shared_from_this());
  c->owner_ = this;
  c->Object::SetName(Name());
  components_.push_back(std::move(c));
}

std::shared_ptr<Component> GameObject::AddComponent(const ComponentType& type) {
  if (IsDestroyed()) {
    Debug::LogError("AddComponent on a destroyed object");
    return nullptr;
  }
  if (type.type->IsA(Transform::StaticType())) {
    Debug::LogError("Can't add a transform: every object has exactly one", this);
    return nullptr;
  }
  if (!type.create) {
    Debug::LogError("Can't add component '" + std::string(type.type->fullName) + "': the type is abstract", this);
    return nullptr;
  }
  if (type.disallowMultiple && GetComponent(*type.type)) {
    Debug::LogError("Can't add component '" + std::string(type.type->name) + "' to " + Name() +
                        " because such a component is already added to the game object!",
                    this);
    return nullptr;
  }
  for (const ComponentType* req : type.required)
    if (!GetComponent(*req->type) && !AddComponent(*req)) {
      Debug::LogError("Can't add component '" + std::string(type.type->name) + "': its required component '" +
                          std::string(req->type->name) + "' could not be added",
                      this);
      return nullptr;
    }
  std::shared_ptr<Component> c = type.create();
  AttachComponent(c);
  runtime_->OnComponentAttached(*this, *c);
  return c;
}

std::shared_ptr<Component> GameObject::AddComponent(std::string_view typeName) {
  const ComponentType* t = ComponentRegistry::Instance().Find(typeName);
  if (!t) {
    Debug::LogError("AddComponent: no component type named '" + std::string(typeName) + "'", this);
    return nullptr;
  }
  return AddComponent(*t);
}

std::shared_ptr<Component> GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->GetType().IsA(type)) return c;
  return nullptr;
}

std::shared_ptr<Component> GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    for (const TypeInfo* t = &c->GetType(); t; t = t->base)
      if (t->fullName == typeName || t->name == typeName) return c;
  return nullptr;
}

namespace {
bool TypeNamed(const Component& c, std::string_view typeName) {
  for (const TypeInfo* t = &c.GetType(); t; t = t->base)
    if (t->fullName == typeName || t->name == typeName) return true;
  return false;
}
}  // namespace

std::shared_ptr<Component> GameObject::GetComponentInChildren(std::string_view typeName, bool includeInactive) const {
  std::shared_ptr<Component> found;
  VisitSubtree(includeInactive, [&](const GameObject& go) {
    for (const auto& c : go.components_)
      if (TypeNamed(*c, typeName)) {
        found = c;
        return false;
      }
    return true;
  });
  return found;
}

std::vector<std::shared_ptr<Component>> GameObject::GetComponentsInChildren(std::string_view typeName,
                                                                            bool includeInactive) const {
  std::vector<std::shared_ptr<Component>> out;
  VisitSubtree(includeInactive, [&](const GameObject& go) {
    for (const auto& c : go.components_)
      if (TypeNamed(*c, typeName)) out.push_back(c);
    return true;
  });
  return out;
}

bool GameObject::SendMessage(std::string_view name, const std::string* arg) const {
  if (IsDestroyed() || !activeInHierarchy_) return false;
  auto& reg = ComponentRegistry::Instance();
  bool any = false;
  auto comps = components_;
  for (auto& c : comps) {
    if (c->IsDestroyed()) continue;
    const MessageFn* fn = reg.FindMessage(c->GetType(), name);
    if (!fn) continue;
    any = true;
    try {
      (*fn)(*c, arg);
    } catch (const std::exception& e) {
      Debug::LogError(e.what(), c.get());
    }
  }
  return any;
}

// ---- free functions ---------------------------------------------------------

void Destroy(const std::shared_ptr<Object>& obj) {
  if (!obj) return;
  if (Runtime* rt = Runtime::CurrentOrNull())
    rt->QueueDestroy(obj);
  else
    obj->MarkDestroyed();
}

void DestroyImmediate(const std::shared_ptr<Object>& obj) {
  if (!obj) return;
  if (Runtime* rt = Runtime::CurrentOrNull())
    rt->DestroyNow(obj);
  else
    obj->MarkDestroyed();
}

void DontDestroyOnLoad(const std::shared_ptr<GameObject>& go) {
  if (IsNull(go)) return;
  Transform* t = go->TransformRaw();
  if (t->ParentRaw() != nullptr) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.",
                      go.get());
    return;
  }
  Runtime::Current().Scenes().MoveToKept(*go);
}

std::shared_ptr<GameObject> GameObject::CreateDormant(Runtime& rt, std::string name, bool rect, Scene* scene,
                                                      Transform* parent) {
  auto go = std::make_shared<GameObject>(Key{}, std::move(name), &rt);
  std::shared_ptr<Transform> t;
  if (rect)
    t = std::make_shared<RectTransform>();
  else
    t = std::make_shared<Transform>();
  go->AttachComponent(t);
  go->transform_ = t.get();
  rt.Register(go);
  t->LinkUnder(parent, parent ? parent->Owner()->SceneRaw() : scene);
  return go;
}

std::shared_ptr<GameObject> GameObject::InstantiateImpl(const std::shared_ptr<GameObject>& original, Transform* p,
                                                        bool worldPositionStays, const Vector3* position,
                                                        const Quaternion* rotation) {
  if (IsNull(original)) {
    Debug::LogError("The Object you want to instantiate is null.");
    return nullptr;
  }
  Runtime& rt = Runtime::Current();
  auto& reg = ComponentRegistry::Instance();
  Scene* scene = p ? p->Owner()->SceneRaw() : rt.Scenes().ActiveSceneRaw();

  CloneMap map;
  std::vector<std::pair<GameObject*, std::shared_ptr<GameObject>>> pairs;
  // Pass 1: the objects and their components, not yet live.
  std::function<std::shared_ptr<GameObject>(GameObject&, Transform*)> copyTree = [&](GameObject& src,
                                                                                     Transform* under) {
    bool rect = dynamic_cast<RectTransform*>(src.TransformRaw()) != nullptr;
    auto dst = GameObject::CreateDormant(rt, src.Name(), rect, scene, under);
    dst->activeSelf_ = src.activeSelf_;
    dst->layer_ = src.layer_;
    dst->tag_ = src.tag_;
    dst->hideFlags_ = src.hideFlags_;
    map.Add(&src, dst);
    map.Add(src.TransformRaw(), dst->transform());
    for (const auto& c : src.Components()) {
      if (c.get() == src.TransformRaw()) continue;
      const ComponentType* type = reg.Find(c->GetType());
      if (!type || !type->create) {
        Debug::LogError("Instantiate: component '" + std::string(c->GetType().fullName) + "' cannot be copied", &src);
        continue;
      }
      auto copy = type->create();
      dst->AttachComponent(copy);
      map.Add(c.get(), copy);
    }
    pairs.emplace_back(&src, dst);
    for (Transform* child : src.TransformRaw()->Children()) copyTree(*child->Owner(), dst->TransformRaw());
    return dst;
  };
  auto root = copyTree(*original, p);
  root->Object::SetName(original->Name() + "(Clone)");
  for (auto& c : root->components_) c->Object::SetName(root->Name());

  // Pass 2: state, with references into the copy remapped.
  for (auto& [src, dst] : pairs) {
    const auto& a = src->Components();
    for (const auto& c : a) {
      auto copy = map.Find(c.get());
      if (!copy) continue;
      auto& dc = static_cast<Component&>(*copy);
      for (const FieldInfo* f : reg.Fields(c->GetType()))
        if (f->copy) f->copy(dc, *c, map);
      try {
        dc.CopyFrom(*c, map);
      } catch (const std::exception& e) {
        Debug::LogError(e.what(), &dc);
      }
    }
  }
  Transform* rt0 = root->TransformRaw();
  if (!p || worldPositionStays) {
    rt0->SetPosition(original->TransformRaw()->position());
    rt0->SetRotation(original->TransformRaw()->rotation());
    if (p) rt0->SetLocalScale(original->TransformRaw()->lossyScale() / p->lossyScale());
  }
  if (position) rt0->SetPosition(*position);
  if (rotation) rt0->SetRotation(*rotation);

  // Pass 3: life cycle, as for any new object.
  rt.RefreshActivation(*root);
  return root;
}

std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<GameObject>& original,
                                        const std::shared_ptr<Transform>& parent, bool worldPositionStays) {
  return GameObject::InstantiateImpl(original, IsNull(parent) ? nullptr : parent.get(), worldPositionStays, nullptr,
                                     nullptr);
}

std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<GameObject>& original, Vector3 position,
                                        Quaternion rotation, const std::shared_ptr<Transform>& parent) {
  return GameObject::InstantiateImpl(original, IsNull(parent) ? nullptr : parent.get(), false, &position, &rotation);
}

}  // namespace platform
