#include "platform/Gradient.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

template <class K>
void SortKeys(std::vector<K>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

// Index of the last key at or before t, and the blend factor toward the next.
template <class K, class V, class Get>
V Sample(const std::vector<K>& keys, float t, GradientMode mode, V fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    if (mode == GradientMode::Fixed) return get(keys[i]);
    const K& a = keys[i - 1];
    const K& b = keys[i];
    float span = b.time - a.time;
    float f = span > 0 ? (t - a.time) / span : 1.f;
    V va = get(a), vb = get(b);
    return va + (vb - va) * f;
  }
  return get(keys.back());
}

struct Rgb {
  float r, g, b;
  Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
  Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
  Rgb operator*(float f) const { return {r * f, g * f, b * f}; }
};

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color{1, 1, 1, 1}, 0.f}, {Color{1, 1, 1, 1}, 1.f}}, alphaKeys_{{1.f, 0.f}, {1.f, 1.f}} {}

void Gradient::DescribeRecord(RecordBuilder<Gradient>& b) {
  b.Field("colorKeys", &Gradient::colorKeys_).Field("alphaKeys", &Gradient::alphaKeys_).Field("mode", &Gradient::mode_);
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
  SortKeys(keys);
  colorKeys_ = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
  SortKeys(keys);
  alphaKeys_ = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  SetColorKeys(std::move(colors));
  SetAlphaKeys(std::move(alphas));
}

Color Gradient::Evaluate(float t) const {
  // Keys read from a template arrive as written; sample a sorted copy then.
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  if (!std::is_sorted(colorKeys_.begin(), colorKeys_.end(), byTime) ||
      !std::is_sorted(alphaKeys_.begin(), alphaKeys_.end(), byTime)) {
    Gradient sorted(*this);
    SortKeys(sorted.colorKeys_);
    SortKeys(sorted.alphaKeys_);
    return sorted.Evaluate(t);
  }
  if (std::isnan(t)) t = 0;
  t = std::clamp(t, 0.f, 1.f);
  Rgb c = Sample(colorKeys_, t, mode_, Rgb{1, 1, 1}, [](const GradientColorKey& k) {
    return Rgb{k.color.r, k.color.g, k.color.b};
  });
  float a = Sample(alphaKeys_, t, mode_, 1.f, [](const GradientAlphaKey& k) { return k.alpha; });
  return Color{c.r, c.g, c.b, a};
}

}  // namespace platform
