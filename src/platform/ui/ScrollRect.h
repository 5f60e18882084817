#pragma once
// A scroll view as state: a content rectangle moved inside a viewport on the
// axes that scroll. Normalized positions run 0..1 over the part of the
// content that does not fit (horizontal: 0 left edge, 1 right edge;
// vertical: 0 bottom, 1 top) and move the content; onValueChanged runs once
// per real change.

#include <memory>

#include "platform/Math.h"
#include "platform/ui/UIEvent.h"
#include "platform/Behaviour.h"

namespace platform {

class RectTransform;

class ScrollRect : public Behaviour {
  QUOR_OBJECT(platform::ScrollRect, "Engine.UI.ScrollRect", Behaviour)
 public:
  std::shared_ptr<RectTransform> content;
  // The visible area; the scroll view's own rectangle when unset.
  std::shared_ptr<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  Vector2 velocity{0};

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const { return Normalized(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  float verticalNormalizedPosition() const { return Normalized(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
  void StopMovement() { velocity = Vector2(0); }

  UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }

 private:
  // Content size beyond the viewport along an axis; 0 when it fits.
  float Hidden(int axis) const;
  float Normalized(int axis) const;
  void SetNormalized(int axis, float v);
  Vector2 ViewSize() const;

  UIEvent<Vector2> onValueChanged_;
};

}  // namespace platform
