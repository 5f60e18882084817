#pragma once
// A value a tween runner can step: given the fraction done, it applies the
// value at that point.

namespace RichText::Extend {

class ITweenValue {
 public:
  virtual ~ITweenValue() = default;
  virtual void TweenValue(float floatPercentage) = 0;
  virtual bool ignoreTimeScale() const = 0;
  virtual float duration() const = 0;
  virtual bool ValidTarget() const = 0;
};

// The fraction brought into [0, 1]; NaN counts as 0.
inline float ClampPercentage(float p) { return p > 0 ? (p < 1 ? p : 1.0f) : 0.0f; }

}  // namespace RichText::Extend
