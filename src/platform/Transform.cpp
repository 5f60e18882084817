#include "platform/Transform.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"

namespace platform {

namespace em = EngineMath;

void Transform::Describe(TypeBuilder<Transform>& b) {
  b.Property("localPosition", &Transform::SetLocalPosition)
      .Property("localRotation", &Transform::SetLocalRotation)
      .Property("localEulerAngles", &Transform::SetLocalEulerAngles)
      .Property("localScale", &Transform::SetLocalScale);
}

// ---- hierarchy ----------------------------------------------------------------

std::shared_ptr<Transform> Transform::parent() const {
  return parent_ ? std::static_pointer_cast<Transform>(parent_->shared_from_this()) : nullptr;
}

void Transform::Detach() {
  if (parent_) {
    auto& l = parent_->children_;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    parent_ = nullptr;
  } else if (GameObject* go = Owner(); go && go->scene_) {
    auto& r = go->scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), go), r.end());
  }
}

std::vector<Transform*> Transform::SubtreePreOrder() {
  std::vector<Transform*> out;
  std::vector<Transform*> stack{this};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    out.push_back(t);
    for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

void Transform::SetSceneOfSubtree(Scene* scene) {
  for (Transform* t : SubtreePreOrder())
    if (GameObject* go = t->Owner()) go->scene_ = scene;
}

void Transform::LinkUnder(Transform* parent, Scene* scene) {
  if (parent) {
    parent->children_.push_back(this);
    parent_ = parent;
    SetSceneOfSubtree(parent->Owner()->scene_);
  } else {
    parent_ = nullptr;
    if (scene) scene->roots_.push_back(Owner());
    SetSceneOfSubtree(scene);
  }
}

void Transform::SetParent(const std::shared_ptr<Transform>& p, bool worldPositionStays) {
  GameObject* go = Owner();
  if (IsDestroyed() || !go) {
    Debug::LogError("SetParent on a destroyed transform");
    return;
  }
  Transform* np = IsNull(p) ? nullptr : p.get();
  if (np == parent_) return;
  if (np && np->IsChildOf(*this)) {
    Debug::LogError("Cannot make a transform a child of itself or of one of its descendants", go);
    return;
  }
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  Scene* scene = go->scene_;
  Detach();
  LinkUnder(np, np ? np->Owner()->scene_ : scene);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Vector3 ps = np ? np->lossyScale() : Vector3(1);
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  }
  Runtime& rt = *go->runtime_;
  rt.RefreshActivation(*go);
  rt.NotifyParentChanged(*this);
}

std::shared_ptr<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Debug::LogError("Transform child out of bounds", this);
    return nullptr;
  }
  return std::static_pointer_cast<Transform>(children_[static_cast<size_t>(index)]->shared_from_this());
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  GameObject* go = Owner();
  if (!go || !go->scene_) return 0;
  const auto& r = go->scene_->roots_;
  auto it = std::find(r.begin(), r.end(), go);
  return it == r.end() ? 0 : static_cast<int>(it - r.begin());
}

namespace {
template <class V, class T>
void MoveTo(V& list, T item, int index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    MoveTo(parent_->children_, this, index);
  } else if (GameObject* go = Owner(); go && go->scene_) {
    MoveTo(go->scene_->roots_, go, index);
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

std::shared_ptr<Transform> Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->Owner() && c->Owner()->Name() == seg) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return std::static_pointer_cast<Transform>(std::const_pointer_cast<Object>(t->shared_from_this()));
}

std::shared_ptr<Transform> Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return std::static_pointer_cast<Transform>(std::const_pointer_cast<Object>(t->shared_from_this()));
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

std::string Transform::FullPath() const {
  std::vector<const Transform*> chain;
  for (const Transform* t = this; t; t = t->parent_) chain.push_back(t);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->Owner() ? (*it)->Owner()->Name() : (*it)->Name();
  }
  return out;
}

// ---- pose -------------------------------------------------------------------

void Transform::SetLocalRotation(Quaternion q) { localRotation_ = glm::normalize(q); }

Vector3 Transform::localEulerAngles() const { return em::ToEulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(Vector3 d) { localRotation_ = em::Euler(d); }

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = em::TRS(localPosition(), localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * m : m;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return em::Inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  return parent_ ? em::MultiplyPoint(parent_->localToWorldMatrix(), localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 p) {
  AssignLocalPosition(parent_ ? em::MultiplyPoint(parent_->worldToLocalMatrix(), p) : p);
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
  q = glm::normalize(q);
  localRotation_ = parent_ ? glm::normalize(em::Inverse(parent_->rotation()) * q) : q;
}

Vector3 Transform::eulerAngles() const { return em::ToEulerAngles(rotation()); }
void Transform::SetEulerAngles(Vector3 d) { SetRotation(em::Euler(d)); }

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vector3 Transform::forward() const { return rotation() * em::kForward; }
void Transform::SetForward(Vector3 v) { SetRotation(em::LookRotation(v, em::kUp)); }
Vector3 Transform::up() const { return rotation() * em::kUp; }
void Transform::SetUp(Vector3 v) { SetRotation(em::FromToRotation(em::kUp, v)); }
Vector3 Transform::right() const { return rotation() * em::kRight; }
void Transform::SetRight(Vector3 v) { SetRotation(em::FromToRotation(em::kRight, v)); }

void Transform::Translate(Vector3 v, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(v) : v));
}

void Transform::Translate(Vector3 v, const Transform& relativeTo) {
  SetPosition(position() + relativeTo.TransformDirection(v));
}

void Transform::Rotate(Vector3 e, Space space) {
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * em::Euler(e));
  else
    SetRotation(em::Euler(e) * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * em::AngleAxis(degrees, axis));
  else
    SetRotation(em::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = em::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 dir = worldPoint - position();
  if (dir == Vector3(0)) return;
  // A look rotation is unit length already: no second normalisation on the
  // movers' per-step path.
  const Quaternion q = em::LookRotation(dir, worldUp);
  localRotation_ = parent_ ? glm::normalize(em::Inverse(parent_->rotation()) * q) : q;
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) { LookAt(target.position(), worldUp); }

Vector3 Transform::TransformPoint(Vector3 p) const { return em::MultiplyPoint(localToWorldMatrix(), p); }
Vector3 Transform::InverseTransformPoint(Vector3 p) const { return em::MultiplyPoint(worldToLocalMatrix(), p); }
Vector3 Transform::TransformDirection(Vector3 d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(Vector3 d) const { return em::Inverse(rotation()) * d; }
Vector3 Transform::TransformVector(Vector3 v) const { return em::MultiplyVector(localToWorldMatrix(), v); }
Vector3 Transform::InverseTransformVector(Vector3 v) const { return em::MultiplyVector(worldToLocalMatrix(), v); }

void Transform::CopyFrom(const Component& original, const CloneMap& map) {
  Component::CopyFrom(original, map);
  if (auto* t = dynamic_cast<const Transform*>(&original)) {
    localPosition_ = t->localPosition_;
    localRotation_ = t->localRotation_;
    localScale_ = t->localScale_;
  }
}

}  // namespace platform
