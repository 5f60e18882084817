#pragma once
// Colour and alpha keys over [0, 1]. Evaluate blends (or, in fixed mode,
// steps to) the keys around t; the default gradient is white with full
// alpha, keys at 0 and 1.

#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

namespace platform {

struct GradientColorKey {
  Color color{1, 1, 1, 1};
  float time = 0;
  static void DescribeRecord(RecordBuilder<GradientColorKey>& b) {
    b.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time);
  }
  friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  static void DescribeRecord(RecordBuilder<GradientAlphaKey>& b) {
    b.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time);
  }
  friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
 public:
  Gradient();

  static void DescribeRecord(RecordBuilder<Gradient>& b);

  // Keys are kept sorted by time (stable for equal times).
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  void SetColorKeys(std::vector<GradientColorKey> keys);
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  GradientMode mode() const { return mode_; }
  void SetMode(GradientMode m) { mode_ = m; }

  // t is clamped to [0, 1]; no colour keys read as white, no alpha keys as 1.
  Color Evaluate(float t) const;

  friend bool operator==(const Gradient&, const Gradient&) = default;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace platform
