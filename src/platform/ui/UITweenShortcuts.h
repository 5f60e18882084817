#pragma once
// The tweening library's shortcut tweens on the UI toolkit's objects (see
// platform/TweenShortcuts.h for the rules and defaults they share).

#include <memory>
#include <string>

#include "platform/TweenShortcuts.h"

namespace platform {

class CanvasGroup;
class Gradient;
class Graphic;
class Image;
class LayoutElement;
class RectTransform;
class ScrollRect;
class Shadow;
class Slider;
class Text;

enum class ScrambleMode { None = 0, All = 1, Uppercase = 2, Lowercase = 3, Numerals = 4, Custom = 5 };

FloatTween DOFade(const std::shared_ptr<CanvasGroup>& g, float endValue, float duration);

ColorTween DOColor(const std::shared_ptr<Graphic>& g, Color endValue, float duration);
ColorTween DOBlendableColor(const std::shared_ptr<Graphic>& g, Color endValue, float duration);
FloatTween DOFade(const std::shared_ptr<Graphic>& g, float endValue, float duration);
FloatTween DOFillAmount(const std::shared_ptr<Image>& i, float endValue, float duration);
// A sequence of colour tweens through the gradient's colour keys (each with
// the gradient's alpha at its time), over `duration` in all.
SequenceTween DOGradientColor(const std::shared_ptr<Image>& i, const Gradient& gradient, float duration);

Vector2Tween DOFlexibleSize(const std::shared_ptr<LayoutElement>& e, Vector2 endValue, float duration,
                            bool snapping = false);
Vector2Tween DOMinSize(const std::shared_ptr<LayoutElement>& e, Vector2 endValue, float duration,
                       bool snapping = false);
Vector2Tween DOPreferredSize(const std::shared_ptr<LayoutElement>& e, Vector2 endValue, float duration,
                             bool snapping = false);

// The outline and shadow effects: colour, alpha, and the effect distance.
ColorTween DOColor(const std::shared_ptr<Shadow>& s, Color endValue, float duration);
FloatTween DOFade(const std::shared_ptr<Shadow>& s, float endValue, float duration);
Vector2Tween DOScale(const std::shared_ptr<Shadow>& s, Vector2 endValue, float duration);

Vector2Tween DOAnchorPos(const std::shared_ptr<RectTransform>& r, Vector2 endValue, float duration,
                         bool snapping = false);
FloatTween DOAnchorPosX(const std::shared_ptr<RectTransform>& r, float endValue, float duration, bool snapping = false);
FloatTween DOAnchorPosY(const std::shared_ptr<RectTransform>& r, float endValue, float duration, bool snapping = false);
Vector3Tween DOAnchorPos3D(const std::shared_ptr<RectTransform>& r, Vector3 endValue, float duration,
                           bool snapping = false);
FloatTween DOAnchorPos3DX(const std::shared_ptr<RectTransform>& r, float endValue, float duration,
                          bool snapping = false);
FloatTween DOAnchorPos3DY(const std::shared_ptr<RectTransform>& r, float endValue, float duration,
                          bool snapping = false);
FloatTween DOAnchorPos3DZ(const std::shared_ptr<RectTransform>& r, float endValue, float duration,
                          bool snapping = false);
Vector2Tween DOAnchorMax(const std::shared_ptr<RectTransform>& r, Vector2 endValue, float duration,
                         bool snapping = false);
Vector2Tween DOAnchorMin(const std::shared_ptr<RectTransform>& r, Vector2 endValue, float duration,
                         bool snapping = false);
Vector2Tween DOSizeDelta(const std::shared_ptr<RectTransform>& r, Vector2 endValue, float duration,
                         bool snapping = false);
Vector2Tween DOPivot(const std::shared_ptr<RectTransform>& r, Vector2 endValue, float duration);
FloatTween DOPivotX(const std::shared_ptr<RectTransform>& r, float endValue, float duration);
FloatTween DOPivotY(const std::shared_ptr<RectTransform>& r, float endValue, float duration);
Vector2Tween DOPunchAnchorPos(const std::shared_ptr<RectTransform>& r, Vector2 punch, float duration,
                              int vibrato = 10, float elasticity = 1, bool snapping = false);
Vector2Tween DOShakeAnchorPos(const std::shared_ptr<RectTransform>& r, float duration, Vector2 strength,
                              int vibrato = 10, float randomness = 90, bool snapping = false, bool fadeOut = true);
Vector2Tween DOShakeAnchorPos(const std::shared_ptr<RectTransform>& r, float duration, float strength = 100,
                              int vibrato = 10, float randomness = 90, bool snapping = false, bool fadeOut = true);
SequenceTween DOJumpAnchorPos(const std::shared_ptr<RectTransform>& r, Vector2 endValue, float jumpPower,
                              int numJumps, float duration, bool snapping = false);
// Moves the anchored position round `center` by `endValueDegrees`
// (counter-clockwise), the centre relative to the start when asked.
FloatTween DOShapeCircle(const std::shared_ptr<RectTransform>& r, Vector2 center, float endValueDegrees,
                         float duration, bool relativeCenter = false, bool snapping = false);

Vector2Tween DONormalizedPos(const std::shared_ptr<ScrollRect>& s, Vector2 endValue, float duration,
                             bool snapping = false);
FloatTween DOHorizontalNormalizedPos(const std::shared_ptr<ScrollRect>& s, float endValue, float duration,
                                     bool snapping = false);
FloatTween DOVerticalNormalizedPos(const std::shared_ptr<ScrollRect>& s, float endValue, float duration,
                                   bool snapping = false);

FloatTween DOValue(const std::shared_ptr<Slider>& s, float endValue, float duration, bool snapping = false);

// Counts from `fromValue` to `endValue`, written as whole numbers, with ","
// between thousands when asked (the culture argument is accepted and the
// separator stays ",").
std::shared_ptr<Tweener<std::int64_t>> DOCounter(const std::shared_ptr<Text>& t, int fromValue, int endValue,
                                                 float duration, bool addThousandsSeparator = true,
                                                 const std::string& culture = {});
// Types `endValue` over the text, character by character (rich-text tags
// whole when richTextEnabled); the rest is scrambled in the scramble mode.
FloatTween DOText(const std::shared_ptr<Text>& t, const std::string& endValue, float duration,
                  bool richTextEnabled = true, ScrambleMode scrambleMode = ScrambleMode::None,
                  const std::string& scrambleChars = {});

// The counter's text for a value ("1,234,567" with separators).
std::string CounterText(std::int64_t value, bool addThousandsSeparator);
// The first `visible` characters of `text` (UTF-8, tags whole and free when
// richText), then `scrambled` of the scramble alphabet.
std::string TypewriterText(const std::string& text, int visible, bool richText, ScrambleMode mode,
                           const std::string& scrambleChars);
// Characters of `text` that typing counts (tags skipped when richText).
int TypewriterLength(const std::string& text, bool richText);

}  // namespace platform
