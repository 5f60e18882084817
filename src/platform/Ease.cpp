#include "platform/Ease.h"

#include <cmath>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float c1 = 1.70158f;
constexpr float c2 = c1 * 1.525f;
constexpr float c3 = c1 + 1;
constexpr float c4 = (2 * kPi) / 3;
constexpr float c5 = (2 * kPi) / 4.5f;

float OutBounce(float t) {
  constexpr float k1 = 7.5625f, k2 = 2.75f;
  if (t < 1 / k2) return k1 * t * t;
  if (t < 2 / k2) {
    t -= 1.5f / k2;
    return k1 * t * t + 0.75f;
  }
  if (t < 2.5f / k2) {
    t -= 2.25f / k2;
    return k1 * t * t + 0.9375f;
  }
  t -= 2.625f / k2;
  return k1 * t * t + 0.984375f;
}

float In(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float Out(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
float InOut(float t, int n) {
  return t < 0.5f ? std::pow(2.f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                  : 1 - std::pow(2 - 2 * t, static_cast<float>(n)) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return In(t, 2);
    case Ease::OutQuad: return Out(t, 2);
    case Ease::InOutQuad: return InOut(t, 2);
    case Ease::InCubic: return In(t, 3);
    case Ease::OutCubic: return Out(t, 3);
    case Ease::InOutCubic: return InOut(t, 3);
    case Ease::InQuart: return In(t, 4);
    case Ease::OutQuart: return Out(t, 4);
    case Ease::InOutQuart: return InOut(t, 4);
    case Ease::InQuint: return In(t, 5);
    case Ease::OutQuint: return Out(t, 5);
    case Ease::InOutQuint: return InOut(t, 5);
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0) return 0;
      if (t == 1) return 1;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, 10 - 20 * t)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InBack: return t * t * (c3 * t - c1);
    case Ease::OutBack: return 1 + (t - 1) * (t - 1) * (c3 * (t - 1) + c1);
    case Ease::InOutBack:
      return t < 0.5f ? (2 * t) * (2 * t) * ((c2 + 1) * 2 * t - c2) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
    case Ease::InElastic:
      if (t == 0) return 0;
      if (t == 1) return 1;
      return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
    case Ease::OutElastic:
      if (t == 0) return 0;
      if (t == 1) return 1;
      return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
      if (t == 0) return 0;
      if (t == 1) return 1;
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : std::pow(2.f, 10 - 20 * t) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

}  // namespace platform
