#include "platform/ui/UITweenShortcuts.h"

#include <cmath>
#include <random>

#include "platform/Gradient.h"
#include "platform/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

template <class V, class T, class G, class S>
std::shared_ptr<Tweener<V>> Make(const std::shared_ptr<T>& target, G get, S set, V end, float duration) {
  return Tweens::Member<V>(target, get, set, end, duration);
}

Vector2 Round(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
Vector3 Round(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
float Round(float v) { return std::round(v); }

template <class V>
std::shared_ptr<Tweener<V>> Snapped(std::shared_ptr<Tweener<V>> t, bool snapping) {
  if (t && snapping) t->SetSnap([](const V& v) { return Round(v); });
  return t;
}

// Anchored-position members by axis (0, 1) or the 3D position's z (2).
FloatTween AnchorAxis(const std::shared_ptr<RectTransform>& r, int axis, float end, float duration, bool snapping,
                      const char* name) {
  if (TweenTargetMissing(r.get(), name)) return nullptr;
  return Snapped(Make<float>(r, [axis](RectTransform& x) { return x.anchoredPosition3D()[axis]; },
                             [axis](RectTransform& x, const float& v) {
                               Vector3 p = x.anchoredPosition3D();
                               p[axis] = v;
                               x.SetAnchoredPosition3D(p);
                             },
                             end, duration),
                 snapping);
}

Vector2Tween LayoutSize(const std::shared_ptr<LayoutElement>& e, Vector2 end, float duration, bool snapping, int which,
                        const char* name) {
  if (TweenTargetMissing(e.get(), name)) return nullptr;
  return Snapped(Make<Vector2>(e,
                               [which](LayoutElement& x) {
                                 switch (which) {
                                   case 0: return Vector2(x.flexibleWidth(), x.flexibleHeight());
                                   case 1: return Vector2(x.minWidth(), x.minHeight());
                                   default: return Vector2(x.preferredWidth(), x.preferredHeight());
                                 }
                               },
                               [which](LayoutElement& x, const Vector2& v) {
                                 switch (which) {
                                   case 0: x.SetFlexibleWidth(v.x); x.SetFlexibleHeight(v.y); break;
                                   case 1: x.SetMinWidth(v.x); x.SetMinHeight(v.y); break;
                                   default: x.SetPreferredWidth(v.x); x.SetPreferredHeight(v.y); break;
                                 }
                               },
                               end, duration),
                 snapping);
}

// Splits UTF-8 text into characters, a rich-text tag counting as one free unit.
struct Unit {
  std::string text;
  bool tag;
};

std::vector<Unit> Units(const std::string& s, bool richText) {
  std::vector<Unit> out;
  for (size_t i = 0; i < s.size();) {
    if (richText && s[i] == '<') {
      const size_t close = s.find('>', i);
      if (close != std::string::npos) {
        out.push_back({s.substr(i, close - i + 1), true});
        i = close + 1;
        continue;
      }
    }
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    len = std::min(len, s.size() - i);
    out.push_back({s.substr(i, len), false});
    i += len;
  }
  return out;
}

std::string Alphabet(ScrambleMode mode, const std::string& custom) {
  switch (mode) {
    case ScrambleMode::All: return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    case ScrambleMode::Uppercase: return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    case ScrambleMode::Lowercase: return "abcdefghijklmnopqrstuvwxyz";
    case ScrambleMode::Numerals: return "0123456789";
    case ScrambleMode::Custom: return custom;
    default: return {};
  }
}

}  // namespace

FloatTween DOFade(const std::shared_ptr<CanvasGroup>& g, float endValue, float duration) {
  if (TweenTargetMissing(g.get(), "DOFade")) return nullptr;
  return Make<float>(g, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, const float& v) { x.alpha = v; },
                     endValue, duration);
}

ColorTween DOColor(const std::shared_ptr<Graphic>& g, Color endValue, float duration) {
  if (TweenTargetMissing(g.get(), "DOColor")) return nullptr;
  return Make<Color>(g, [](Graphic& x) { return x.color(); }, [](Graphic& x, const Color& v) { x.SetColor(v); },
                     endValue, duration);
}

ColorTween DOBlendableColor(const std::shared_ptr<Graphic>& g, Color endValue, float duration) {
  if (TweenTargetMissing(g.get(), "DOBlendableColor")) return nullptr;
  const Color by = TweenValue<Color>::Add(endValue, TweenValue<Color>::Scale(g->color(), -1));
  return Tweens::Additive<Color>(
      g, [](Graphic& x) { return x.color(); }, [](Graphic& x, const Color& c) { x.SetColor(c); }, by, duration);
}

FloatTween DOFade(const std::shared_ptr<Graphic>& g, float endValue, float duration) {
  if (TweenTargetMissing(g.get(), "DOFade")) return nullptr;
  return Make<float>(g, [](Graphic& x) { return x.color().a; },
                     [](Graphic& x, const float& v) {
                       Color c = x.color();
                       c.a = v;
                       x.SetColor(c);
                     },
                     endValue, duration);
}

FloatTween DOFillAmount(const std::shared_ptr<Image>& i, float endValue, float duration) {
  if (TweenTargetMissing(i.get(), "DOFillAmount")) return nullptr;
  return Make<float>(i, [](Image& x) { return x.fillAmount(); }, [](Image& x, const float& v) { x.SetFillAmount(v); },
                     std::clamp(endValue, 0.0f, 1.0f), duration);
}

SequenceTween DOGradientColor(const std::shared_ptr<Image>& i, const Gradient& gradient, float duration) {
  auto seq = Tweens::NewSequence();
  if (TweenTargetMissing(i.get(), "DOGradientColor")) return seq;
  float last = 0;
  for (const auto& key : gradient.colorKeys()) {
    const Color c = gradient.Evaluate(key.time);
    if (key.time <= 0) {
      i->SetColor(c);  // the first key is where the sequence starts
      continue;
    }
    auto step = DOColor(std::static_pointer_cast<Graphic>(i), c, (key.time - last) * duration);
    step->SetEase(Ease::Linear);
    seq->Append(step);
    last = key.time;
  }
  seq->SetTarget(i);
  return seq;
}

Vector2Tween DOFlexibleSize(const std::shared_ptr<LayoutElement>& e, Vector2 v, float d, bool s) {
  return LayoutSize(e, v, d, s, 0, "DOFlexibleSize");
}
Vector2Tween DOMinSize(const std::shared_ptr<LayoutElement>& e, Vector2 v, float d, bool s) {
  return LayoutSize(e, v, d, s, 1, "DOMinSize");
}
Vector2Tween DOPreferredSize(const std::shared_ptr<LayoutElement>& e, Vector2 v, float d, bool s) {
  return LayoutSize(e, v, d, s, 2, "DOPreferredSize");
}

ColorTween DOColor(const std::shared_ptr<Shadow>& s, Color endValue, float duration) {
  if (TweenTargetMissing(s.get(), "DOColor")) return nullptr;
  return Make<Color>(s, [](Shadow& x) { return x.effectColor(); },
                     [](Shadow& x, const Color& v) { x.SetEffectColor(v); }, endValue, duration);
}

FloatTween DOFade(const std::shared_ptr<Shadow>& s, float endValue, float duration) {
  if (TweenTargetMissing(s.get(), "DOFade")) return nullptr;
  return Make<float>(s, [](Shadow& x) { return x.effectColor().a; },
                     [](Shadow& x, const float& v) {
                       Color c = x.effectColor();
                       c.a = v;
                       x.SetEffectColor(c);
                     },
                     endValue, duration);
}

Vector2Tween DOScale(const std::shared_ptr<Shadow>& s, Vector2 endValue, float duration) {
  if (TweenTargetMissing(s.get(), "DOScale")) return nullptr;
  return Make<Vector2>(s, [](Shadow& x) { return x.effectDistance(); },
                       [](Shadow& x, const Vector2& v) { x.SetEffectDistance(v); }, endValue, duration);
}

#define QUOR_RECT_VEC2(Fn, getter, setter)                                                                 \
  Vector2Tween Fn(const std::shared_ptr<RectTransform>& r, Vector2 endValue, float duration, bool snapping) { \
    if (TweenTargetMissing(r.get(), #Fn)) return nullptr;                                                   \
    return Snapped(Make<Vector2>(r, [](RectTransform& x) { return x.getter(); },                            \
                                 [](RectTransform& x, const Vector2& v) { x.setter(v); }, endValue, duration), \
                   snapping);                                                                              \
  }
QUOR_RECT_VEC2(DOAnchorPos, anchoredPosition, SetAnchoredPosition)
QUOR_RECT_VEC2(DOAnchorMax, anchorMax, SetAnchorMax)
QUOR_RECT_VEC2(DOAnchorMin, anchorMin, SetAnchorMin)
QUOR_RECT_VEC2(DOSizeDelta, sizeDelta, SetSizeDelta)
#undef QUOR_RECT_VEC2

FloatTween DOAnchorPosX(const std::shared_ptr<RectTransform>& r, float v, float d, bool s) {
  return AnchorAxis(r, 0, v, d, s, "DOAnchorPosX");
}
FloatTween DOAnchorPosY(const std::shared_ptr<RectTransform>& r, float v, float d, bool s) {
  return AnchorAxis(r, 1, v, d, s, "DOAnchorPosY");
}
FloatTween DOAnchorPos3DX(const std::shared_ptr<RectTransform>& r, float v, float d, bool s) {
  return AnchorAxis(r, 0, v, d, s, "DOAnchorPos3DX");
}
FloatTween DOAnchorPos3DY(const std::shared_ptr<RectTransform>& r, float v, float d, bool s) {
  return AnchorAxis(r, 1, v, d, s, "DOAnchorPos3DY");
}
FloatTween DOAnchorPos3DZ(const std::shared_ptr<RectTransform>& r, float v, float d, bool s) {
  return AnchorAxis(r, 2, v, d, s, "DOAnchorPos3DZ");
}

Vector3Tween DOAnchorPos3D(const std::shared_ptr<RectTransform>& r, Vector3 endValue, float duration, bool snapping) {
  if (TweenTargetMissing(r.get(), "DOAnchorPos3D")) return nullptr;
  return Snapped(Make<Vector3>(r, [](RectTransform& x) { return x.anchoredPosition3D(); },
                               [](RectTransform& x, const Vector3& v) { x.SetAnchoredPosition3D(v); }, endValue,
                               duration),
                 snapping);
}

Vector2Tween DOPivot(const std::shared_ptr<RectTransform>& r, Vector2 endValue, float duration) {
  if (TweenTargetMissing(r.get(), "DOPivot")) return nullptr;
  return Make<Vector2>(r, [](RectTransform& x) { return x.pivot(); },
                       [](RectTransform& x, const Vector2& v) { x.SetPivot(v); }, endValue, duration);
}

FloatTween DOPivotX(const std::shared_ptr<RectTransform>& r, float endValue, float duration) {
  if (TweenTargetMissing(r.get(), "DOPivotX")) return nullptr;
  return Make<float>(r, [](RectTransform& x) { return x.pivot().x; },
                     [](RectTransform& x, const float& v) { x.SetPivot({v, x.pivot().y}); }, endValue, duration);
}

FloatTween DOPivotY(const std::shared_ptr<RectTransform>& r, float endValue, float duration) {
  if (TweenTargetMissing(r.get(), "DOPivotY")) return nullptr;
  return Make<float>(r, [](RectTransform& x) { return x.pivot().y; },
                     [](RectTransform& x, const float& v) { x.SetPivot({x.pivot().x, v}); }, endValue, duration);
}

Vector2Tween DOPunchAnchorPos(const std::shared_ptr<RectTransform>& r, Vector2 punch, float duration, int vibrato,
                              float elasticity, bool snapping) {
  if (TweenTargetMissing(r.get(), "DOPunchAnchorPos")) return nullptr;
  auto t = Make<Vector2>(r, [](RectTransform& x) { return x.anchoredPosition(); },
                         [](RectTransform& x, const Vector2& v) { x.SetAnchoredPosition(v); }, Vector2(0), duration);
  t->SetPath([=](float eased, const Vector2& start, const Vector2&) {
    return start + Vector2(tweenpaths::PunchOffset(Vector3(punch, 0), eased, vibrato, elasticity));
  });
  return Snapped(t, snapping);
}

Vector2Tween DOShakeAnchorPos(const std::shared_ptr<RectTransform>& r, float duration, Vector2 strength, int vibrato,
                              float randomness, bool snapping, bool fadeOut) {
  if (TweenTargetMissing(r.get(), "DOShakeAnchorPos")) return nullptr;
  auto offsets = tweenpaths::ShakeOffsets(duration, Vector3(strength, 0), vibrato, randomness, fadeOut, true);
  auto t = Make<Vector2>(r, [](RectTransform& x) { return x.anchoredPosition(); },
                         [](RectTransform& x, const Vector2& v) { x.SetAnchoredPosition(v); }, Vector2(0), duration);
  t->SetEase(Ease::Linear);
  t->SetPath([offsets](float eased, const Vector2& start, const Vector2&) {
    return start + Vector2(tweenpaths::AlongPolyline(offsets, eased));
  });
  return Snapped(t, snapping);
}

Vector2Tween DOShakeAnchorPos(const std::shared_ptr<RectTransform>& r, float duration, float strength, int vibrato,
                              float randomness, bool snapping, bool fadeOut) {
  return DOShakeAnchorPos(r, duration, Vector2(strength), vibrato, randomness, snapping, fadeOut);
}

SequenceTween DOJumpAnchorPos(const std::shared_ptr<RectTransform>& r, Vector2 endValue, float jumpPower,
                              int numJumps, float duration, bool snapping) {
  auto seq = Tweens::NewSequence();
  if (TweenTargetMissing(r.get(), "DOJumpAnchorPos")) return seq;
  numJumps = std::max(numJumps, 1);
  auto move = Make<Vector2>(r, [](RectTransform& x) { return x.anchoredPosition(); },
                            [](RectTransform& x, const Vector2& v) { x.SetAnchoredPosition(v); }, endValue, duration);
  move->SetEase(Ease::Linear);
  move->SetPath([jumpPower, numJumps](float eased, const Vector2& start, const Vector2& stop) {
    if (eased >= 1) return stop;
    const float f = eased * static_cast<float>(numJumps);
    const float hop = f - std::floor(f);
    Vector2 p = start + (stop - start) * eased;
    p.y += jumpPower * 4 * hop * (1 - hop);
    return p;
  });
  seq->Append(Snapped(move, snapping));
  seq->SetTarget(r);
  return seq;
}

FloatTween DOShapeCircle(const std::shared_ptr<RectTransform>& r, Vector2 center, float endValueDegrees,
                         float duration, bool relativeCenter, bool snapping) {
  if (TweenTargetMissing(r.get(), "DOShapeCircle")) return nullptr;
  std::weak_ptr<RectTransform> weak = r;
  auto origin = std::make_shared<Vector2>(r->anchoredPosition());
  auto t = Tweens::To<float>([] { return 0.0f; },
                             [weak, origin, center, relativeCenter, snapping](const float& degrees) {
                               auto x = weak.lock();
                               if (!x) return;
                               const Vector2 c = relativeCenter ? *origin + center : center;
                               const Vector2 from = *origin - c;
                               const float a = glm::radians(degrees);
                               Vector2 p = c + Vector2(from.x * std::cos(a) - from.y * std::sin(a),
                                                       from.x * std::sin(a) + from.y * std::cos(a));
                               if (snapping) p = Round(p);
                               x->SetAnchoredPosition(p);
                             },
                             endValueDegrees, duration);
  t->OnStart([weak, origin] {
    if (auto x = weak.lock()) *origin = x->anchoredPosition();
  });
  t->SetTarget(r);
  return t;
}

Vector2Tween DONormalizedPos(const std::shared_ptr<ScrollRect>& s, Vector2 endValue, float duration, bool snapping) {
  if (TweenTargetMissing(s.get(), "DONormalizedPos")) return nullptr;
  return Snapped(Make<Vector2>(s, [](ScrollRect& x) { return x.normalizedPosition(); },
                               [](ScrollRect& x, const Vector2& v) { x.SetNormalizedPosition(v); }, endValue,
                               duration),
                 snapping);
}

FloatTween DOHorizontalNormalizedPos(const std::shared_ptr<ScrollRect>& s, float endValue, float duration,
                                     bool snapping) {
  if (TweenTargetMissing(s.get(), "DOHorizontalNormalizedPos")) return nullptr;
  return Snapped(Make<float>(s, [](ScrollRect& x) { return x.horizontalNormalizedPosition(); },
                             [](ScrollRect& x, const float& v) { x.SetHorizontalNormalizedPosition(v); }, endValue,
                             duration),
                 snapping);
}

FloatTween DOVerticalNormalizedPos(const std::shared_ptr<ScrollRect>& s, float endValue, float duration,
                                   bool snapping) {
  if (TweenTargetMissing(s.get(), "DOVerticalNormalizedPos")) return nullptr;
  return Snapped(Make<float>(s, [](ScrollRect& x) { return x.verticalNormalizedPosition(); },
                             [](ScrollRect& x, const float& v) { x.SetVerticalNormalizedPosition(v); }, endValue,
                             duration),
                 snapping);
}

FloatTween DOValue(const std::shared_ptr<Slider>& s, float endValue, float duration, bool snapping) {
  if (TweenTargetMissing(s.get(), "DOValue")) return nullptr;
  return Snapped(Make<float>(s, [](Slider& x) { return x.value(); }, [](Slider& x, const float& v) { x.SetValue(v); },
                             endValue, duration),
                 snapping);
}

std::string CounterText(std::int64_t value, bool addThousandsSeparator) {
  std::string digits = std::to_string(value);
  if (value < 0) digits.erase(0, 1);
  if (addThousandsSeparator)
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return value < 0 ? "-" + digits : digits;
}

std::shared_ptr<Tweener<std::int64_t>> DOCounter(const std::shared_ptr<Text>& t, int fromValue, int endValue,
                                                 float duration, bool addThousandsSeparator, const std::string&) {
  if (TweenTargetMissing(t.get(), "DOCounter")) return nullptr;
  auto tw = Make<std::int64_t>(t, [fromValue](Text&) { return static_cast<std::int64_t>(fromValue); },
                               [addThousandsSeparator](Text& x, const std::int64_t& v) {
                                 x.SetText(CounterText(v, addThousandsSeparator));
                               },
                               static_cast<std::int64_t>(endValue), duration);
  tw->From(fromValue);
  return tw;
}

int TypewriterLength(const std::string& text, bool richText) {
  int n = 0;
  for (const auto& u : Units(text, richText)) n += u.tag ? 0 : 1;
  return n;
}

std::string TypewriterText(const std::string& text, int visible, bool richText, ScrambleMode mode,
                           const std::string& scrambleChars) {
  std::string out;
  int shown = 0, hidden = 0;
  for (const auto& u : Units(text, richText)) {
    if (u.tag) {
      out += u.text;
    } else if (shown < visible) {
      out += u.text;
      ++shown;
    } else {
      ++hidden;
    }
  }
  const std::string alphabet = Alphabet(mode, scrambleChars);
  if (!alphabet.empty()) {
    static std::mt19937 rng(0x7e77);
    for (int i = 0; i < hidden; ++i)
      out += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
  }
  return out;
}

FloatTween DOText(const std::shared_ptr<Text>& t, const std::string& endValue, float duration, bool richTextEnabled,
                  ScrambleMode scrambleMode, const std::string& scrambleChars) {
  if (TweenTargetMissing(t.get(), "DOText")) return nullptr;
  const int length = TypewriterLength(endValue, richTextEnabled);
  auto tw = Make<float>(t, [](Text&) { return 0.0f; },
                        [=](Text& x, const float& p) {
                          if (p >= 1) {
                            x.SetText(endValue);
                            return;
                          }
                          const int visible = static_cast<int>(std::lround(p * static_cast<float>(length)));
                          x.SetText(TypewriterText(endValue, visible, richTextEnabled, scrambleMode, scrambleChars));
                        },
                        1.0f, duration);
  tw->From(0.0f);
  return tw;
}

}  // namespace platform
