#include "platform/RectTransform.h"

#include "platform/Behaviour.h"
#include "platform/EngineMath.h"
#include "platform/GameObject.h"

namespace platform {

void RectTransform::Describe(TypeBuilder<RectTransform>& b) {
  b.Property("anchoredPosition", &RectTransform::SetAnchoredPosition)
      .Property("anchoredPosition3D", &RectTransform::SetAnchoredPosition3D)
      .Property("anchorMin", &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::SetSizeDelta)
      .Property("offsetMin", &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::SetOffsetMax);
}

Vector2 RectTransform::ParentSize() const {
  auto* p = dynamic_cast<const RectTransform*>(ParentRaw());
  return p ? p->rect().size() : Vector2(0);
}

Vector2 RectTransform::AnchorReference() const {
  auto* p = dynamic_cast<const RectTransform*>(ParentRaw());
  if (!p) return Vector2(0);
  Rect pr = p->rect();
  Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return Vector2(pr.x, pr.y) + pr.size() * anchor;
}

Vector3 RectTransform::LocalPositionValue() const {
  Vector2 ref = AnchorReference();
  return {ref.x + anchored_.x, ref.y + anchored_.y, localPosition_.z};
}

void RectTransform::AssignLocalPosition(Vector3 v) {
  Vector2 ref = AnchorReference();
  anchored_ = Vector2(v.x, v.y) - ref;
  localPosition_.z = v.z;
}

void RectTransform::NotifyIfResized(Vector2 sizeBefore) {
  GameObject* go = Owner();
  if (!go || rect().size() == sizeBefore) return;
  // A copy: a handler may add or remove components.
  auto comps = go->Components();
  for (const auto& c : comps)
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsDestroyed()) b->OnRectTransformDimensionsChange();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  Vector2 before = rect().size();
  anchorMin_ = v;
  NotifyIfResized(before);
}

void RectTransform::SetAnchorMax(Vector2 v) {
  Vector2 before = rect().size();
  anchorMax_ = v;
  NotifyIfResized(before);
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Vector2 before = rect().size();
  sizeDelta_ = v;
  NotifyIfResized(before);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 before = rect().size();
  Vector2 max = offsetMax();
  sizeDelta_ = max - v;
  anchored_ = v + sizeDelta_ * pivot_;
  NotifyIfResized(before);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 before = rect().size();
  Vector2 min = offsetMin();
  sizeDelta_ = v - min;
  anchored_ = min + sizeDelta_ * pivot_;
  NotifyIfResized(before);
}

Rect RectTransform::rect() const {
  Vector2 size = sizeDelta_ + (anchorMax_ - anchorMin_) * ParentSize();
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  Matrix4x4 m = localToWorldMatrix();
  return {EngineMath::MultiplyPoint(m, {r.xMin(), r.yMin(), 0}), EngineMath::MultiplyPoint(m, {r.xMin(), r.yMax(), 0}),
          EngineMath::MultiplyPoint(m, {r.xMax(), r.yMax(), 0}), EngineMath::MultiplyPoint(m, {r.xMax(), r.yMin(), 0})};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 before = rect().size();
  int i = static_cast<int>(axis);
  Vector2 parent = ParentSize();
  sizeDelta_[i] = size - parent[i] * (anchorMax_[i] - anchorMin_[i]);
  NotifyIfResized(before);
}

void RectTransform::CopyFrom(const Component& original, const CloneMap& map) {
  Transform::CopyFrom(original, map);
  if (auto* r = dynamic_cast<const RectTransform*>(&original)) {
    anchored_ = r->anchored_;
    anchorMin_ = r->anchorMin_;
    anchorMax_ = r->anchorMax_;
    pivot_ = r->pivot_;
    sizeDelta_ = r->sizeDelta_;
  }
}

}  // namespace platform
