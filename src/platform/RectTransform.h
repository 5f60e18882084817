#pragma once
// The UI rectangle: a transform placed by anchors in its parent's rect.
// The anchored position is stored; the local position follows from it and
// from the parent's current rect.

#include <array>

#include "platform/Transform.h"

namespace platform {

class RectTransform : public Transform {
  QUOR_OBJECT(platform::RectTransform, "Engine.RectTransform", Transform)
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  static void Describe(TypeBuilder<RectTransform>& b);

  Vector2 anchoredPosition() const { return anchored_; }
  void SetAnchoredPosition(Vector2 v) { anchored_ = v; }
  Vector3 anchoredPosition3D() const { return {anchored_.x, anchored_.y, localPosition_.z}; }
  void SetAnchoredPosition3D(Vector3 v) {
    anchored_ = {v.x, v.y};
    localPosition_.z = v.z;
  }
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const { return anchored_ - sizeDelta_ * pivot_; }
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const { return anchored_ + sizeDelta_ * (Vector2(1) - pivot_); }
  void SetOffsetMax(Vector2 v);

  // In local space, with the pivot at the origin.
  Rect rect() const;
  // Lower-left, upper-left, upper-right, lower-right, in world space.
  std::array<Vector3, 4> GetWorldCorners() const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  Vector3 LocalPositionValue() const override;
  void AssignLocalPosition(Vector3 v) override;

 private:
  Vector2 ParentSize() const;
  // Tells the object's behaviours when the rectangle's size changed.
  void NotifyIfResized(Vector2 sizeBefore);
  Vector2 AnchorReference() const;

  Vector2 anchored_{0};
  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace platform
