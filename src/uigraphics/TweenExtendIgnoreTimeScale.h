#pragma once
// Twins of the tweening library's shortcuts that run on unscaled time: a
// member ending in "1" starts the shortcut of the same name on the same
// target with the same arguments, switches it to independent update and
// returns it. Nothing else changes: ease, loops, target, id and auto-kill
// stay the shortcut's own. UI animation keeps playing while the game's time
// scale is 0. The material and outline twins are for native callers only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Gradient.h"
#include "platform/Renderers.h"
#include "platform/TweenShortcuts.h"
#include "platform/ui/UITweenShortcuts.h"

class TweenExtendIgnoreTimeScale {
 public:
  static constexpr bool IGNORE_TIMESCALE = true;

  using FloatTween = platform::FloatTween;
  using Vector2Tween = platform::Vector2Tween;
  using Vector3Tween = platform::Vector3Tween;
  using Vector4Tween = platform::Vector4Tween;
  using ColorTween = platform::ColorTween;
  using QuaternionTween = platform::QuaternionTween;
  using RectTween = platform::RectTween;
  using SequenceTween = platform::SequenceTween;

  static FloatTween DOAspect1(const std::shared_ptr<platform::Camera>& target, float endValue, float duration);
  static FloatTween DOFarClipPlane1(const std::shared_ptr<platform::Camera>& target, float endValue, float duration);
  static FloatTween DOFieldOfView1(const std::shared_ptr<platform::Camera>& target, float endValue, float duration);
  static FloatTween DONearClipPlane1(const std::shared_ptr<platform::Camera>& target, float endValue, float duration);
  static FloatTween DOOrthoSize1(const std::shared_ptr<platform::Camera>& target, float endValue, float duration);
  static ColorTween DOColor1(const std::shared_ptr<platform::Camera>& target, platform::Color endValue, float duration);
  static RectTween DOPixelRect1(const std::shared_ptr<platform::Camera>& target, platform::Rect endValue, float duration);
  static RectTween DORect1(const std::shared_ptr<platform::Camera>& target, platform::Rect endValue, float duration);
  static Vector3Tween DOShakePosition1(const std::shared_ptr<platform::Camera>& target, float duration, platform::Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static Vector3Tween DOShakePosition1(const std::shared_ptr<platform::Camera>& target, float duration, float strength = 3, int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static Vector3Tween DOShakeRotation1(const std::shared_ptr<platform::Camera>& target, float duration, platform::Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static Vector3Tween DOShakeRotation1(const std::shared_ptr<platform::Camera>& target, float duration, float strength = 90, int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static ColorTween DOColor1(const std::shared_ptr<platform::Light>& target, platform::Color endValue, float duration);
  static ColorTween DOBlendableColor1(const std::shared_ptr<platform::Light>& target, platform::Color endValue, float duration);
  static FloatTween DOIntensity1(const std::shared_ptr<platform::Light>& target, float endValue, float duration);
  static FloatTween DOShadowStrength1(const std::shared_ptr<platform::Light>& target, float endValue, float duration);
  static std::shared_ptr<platform::Tweener<platform::ColorPair>> DOColor1(const std::shared_ptr<platform::LineRenderer>& target, const platform::ColorPair& startValue, const platform::ColorPair& endValue, float duration);
  static Vector2Tween DOResize1(const std::shared_ptr<platform::TrailRenderer>& target, float toStartWidth, float toEndWidth, float duration);
  static FloatTween DOTime1(const std::shared_ptr<platform::TrailRenderer>& target, float endValue, float duration);
  static ColorTween DOColor1(const std::shared_ptr<platform::Material>& target, platform::Color endValue, float duration);
  static ColorTween DOColor1(const std::shared_ptr<platform::Material>& target, platform::Color endValue, const std::string& property, float duration);
  static ColorTween DOColor1(const std::shared_ptr<platform::Material>& target, platform::Color endValue, int propertyId, float duration);
  static ColorTween DOBlendableColor1(const std::shared_ptr<platform::Material>& target, platform::Color endValue, float duration);
  static ColorTween DOBlendableColor1(const std::shared_ptr<platform::Material>& target, platform::Color endValue, const std::string& property, float duration);
  static ColorTween DOBlendableColor1(const std::shared_ptr<platform::Material>& target, platform::Color endValue, int propertyId, float duration);
  static FloatTween DOFade1(const std::shared_ptr<platform::Material>& target, float endValue, float duration);
  static FloatTween DOFade1(const std::shared_ptr<platform::Material>& target, float endValue, const std::string& property, float duration);
  static FloatTween DOFade1(const std::shared_ptr<platform::Material>& target, float endValue, int propertyId, float duration);
  static FloatTween DOFloat1(const std::shared_ptr<platform::Material>& target, float endValue, const std::string& property, float duration);
  static FloatTween DOFloat1(const std::shared_ptr<platform::Material>& target, float endValue, int propertyId, float duration);
  static Vector2Tween DOOffset1(const std::shared_ptr<platform::Material>& target, platform::Vector2 endValue, float duration);
  static Vector2Tween DOOffset1(const std::shared_ptr<platform::Material>& target, platform::Vector2 endValue, const std::string& property, float duration);
  static Vector2Tween DOTiling1(const std::shared_ptr<platform::Material>& target, platform::Vector2 endValue, float duration);
  static Vector2Tween DOTiling1(const std::shared_ptr<platform::Material>& target, platform::Vector2 endValue, const std::string& property, float duration);
  static Vector4Tween DOVector1(const std::shared_ptr<platform::Material>& target, platform::Vector4 endValue, const std::string& property, float duration);
  static Vector4Tween DOVector1(const std::shared_ptr<platform::Material>& target, platform::Vector4 endValue, int propertyId, float duration);
  static Vector3Tween DOMove1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float duration, bool snapping = false);
  static FloatTween DOMoveX1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration, bool snapping = false);
  static FloatTween DOMoveY1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration, bool snapping = false);
  static FloatTween DOMoveZ1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration, bool snapping = false);
  static Vector3Tween DOLocalMove1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float duration, bool snapping = false);
  static FloatTween DOLocalMoveX1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration, bool snapping = false);
  static FloatTween DOLocalMoveY1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration, bool snapping = false);
  static FloatTween DOLocalMoveZ1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration, bool snapping = false);
  static Vector3Tween DORotate1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float duration, platform::RotateMode mode = platform::RotateMode::Fast);
  static Vector3Tween DOLocalRotate1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float duration, platform::RotateMode mode = platform::RotateMode::Fast);
  static QuaternionTween DORotateQuaternion1(const std::shared_ptr<platform::Transform>& target, platform::Quaternion endValue, float duration);
  static QuaternionTween DOLocalRotateQuaternion1(const std::shared_ptr<platform::Transform>& target, platform::Quaternion endValue, float duration);
  static Vector3Tween DOScale1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float duration);
  static Vector3Tween DOScale1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration);
  static FloatTween DOScaleX1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration);
  static FloatTween DOScaleY1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration);
  static FloatTween DOScaleZ1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration);
  static QuaternionTween DOLookAt1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 towards, float duration, platform::AxisConstraint axisConstraint = platform::AxisConstraint::None, platform::Vector3 up = platform::Vector3(0, 1, 0));
  static QuaternionTween DODynamicLookAt1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 towards, float duration, platform::AxisConstraint axisConstraint = platform::AxisConstraint::None, platform::Vector3 up = platform::Vector3(0, 1, 0));
  static Vector3Tween DOPunchPosition1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 punch, float duration, int vibrato = 10, float elasticity = 1, bool snapping = false);
  static Vector3Tween DOPunchScale1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
  static Vector3Tween DOPunchRotation1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
  static Vector3Tween DOBlendablePunchRotation1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
  static Vector3Tween DOShakePosition1(const std::shared_ptr<platform::Transform>& target, float duration, platform::Vector3 strength, int vibrato = 10, float randomness = 90, bool snapping = false, bool fadeOut = true);
  static Vector3Tween DOShakePosition1(const std::shared_ptr<platform::Transform>& target, float duration, float strength = 1, int vibrato = 10, float randomness = 90, bool snapping = false, bool fadeOut = true);
  static Vector3Tween DOShakeRotation1(const std::shared_ptr<platform::Transform>& target, float duration, platform::Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static Vector3Tween DOShakeRotation1(const std::shared_ptr<platform::Transform>& target, float duration, float strength = 90, int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static Vector3Tween DOShakeScale1(const std::shared_ptr<platform::Transform>& target, float duration, platform::Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static Vector3Tween DOShakeScale1(const std::shared_ptr<platform::Transform>& target, float duration, float strength = 1, int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static SequenceTween DOJump1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float jumpPower, int numJumps, float duration, bool snapping = false);
  static SequenceTween DOLocalJump1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float jumpPower, int numJumps, float duration, bool snapping = false);
  static Vector3Tween DOPath1(const std::shared_ptr<platform::Transform>& target, const std::vector<platform::Vector3>& path, float duration, platform::PathType pathType = platform::PathType::Linear, platform::PathMode pathMode = platform::PathMode::Full3D, int resolution = 10);
  static Vector3Tween DOLocalPath1(const std::shared_ptr<platform::Transform>& target, const std::vector<platform::Vector3>& path, float duration, platform::PathType pathType = platform::PathType::Linear, platform::PathMode pathMode = platform::PathMode::Full3D, int resolution = 10);
  static Vector3Tween DOBlendableMoveBy1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 byValue, float duration, bool snapping = false);
  static Vector3Tween DOBlendableLocalMoveBy1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 byValue, float duration, bool snapping = false);
  static Vector3Tween DOBlendableRotateBy1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 byValue, float duration, platform::RotateMode mode = platform::RotateMode::Fast);
  static Vector3Tween DOBlendableLocalRotateBy1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 byValue, float duration, platform::RotateMode mode = platform::RotateMode::Fast);
  static Vector3Tween DOBlendableScaleBy1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 byValue, float duration);
  static FloatTween DOTimeScale1(const std::shared_ptr<platform::Tween>& target, float endValue, float duration);
  static FloatTween DOFade1(const std::shared_ptr<platform::CanvasGroup>& target, float endValue, float duration);
  static ColorTween DOColor1(const std::shared_ptr<platform::Graphic>& target, platform::Color endValue, float duration);
  static ColorTween DOBlendableColor1(const std::shared_ptr<platform::Graphic>& target, platform::Color endValue, float duration);
  static FloatTween DOFade1(const std::shared_ptr<platform::Graphic>& target, float endValue, float duration);
  static FloatTween DOFillAmount1(const std::shared_ptr<platform::Image>& target, float endValue, float duration);
  static Vector2Tween DOFlexibleSize1(const std::shared_ptr<platform::LayoutElement>& target, platform::Vector2 endValue, float duration, bool snapping = false);
  static Vector2Tween DOMinSize1(const std::shared_ptr<platform::LayoutElement>& target, platform::Vector2 endValue, float duration, bool snapping = false);
  static Vector2Tween DOPreferredSize1(const std::shared_ptr<platform::LayoutElement>& target, platform::Vector2 endValue, float duration, bool snapping = false);
  static ColorTween DOColor1(const std::shared_ptr<platform::Shadow>& target, platform::Color endValue, float duration);
  static FloatTween DOFade1(const std::shared_ptr<platform::Shadow>& target, float endValue, float duration);
  static Vector2Tween DOScale1(const std::shared_ptr<platform::Shadow>& target, platform::Vector2 endValue, float duration);
  static Vector2Tween DOAnchorPos1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 endValue, float duration, bool snapping = false);
  static Vector2Tween DOAnchorMax1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 endValue, float duration, bool snapping = false);
  static Vector2Tween DOAnchorMin1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 endValue, float duration, bool snapping = false);
  static Vector2Tween DOSizeDelta1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 endValue, float duration, bool snapping = false);
  static FloatTween DOAnchorPosX1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration, bool snapping = false);
  static FloatTween DOAnchorPosY1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration, bool snapping = false);
  static FloatTween DOAnchorPos3DX1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration, bool snapping = false);
  static FloatTween DOAnchorPos3DY1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration, bool snapping = false);
  static FloatTween DOAnchorPos3DZ1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration, bool snapping = false);
  static Vector3Tween DOAnchorPos3D1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector3 endValue, float duration, bool snapping = false);
  static Vector2Tween DOPivot1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 endValue, float duration);
  static FloatTween DOPivotX1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration);
  static FloatTween DOPivotY1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration);
  static Vector2Tween DOPunchAnchorPos1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 punch, float duration, int vibrato = 10, float elasticity = 1, bool snapping = false);
  static Vector2Tween DOShakeAnchorPos1(const std::shared_ptr<platform::RectTransform>& target, float duration, platform::Vector2 strength, int vibrato = 10, float randomness = 90, bool snapping = false, bool fadeOut = true);
  static Vector2Tween DOShakeAnchorPos1(const std::shared_ptr<platform::RectTransform>& target, float duration, float strength = 100, int vibrato = 10, float randomness = 90, bool snapping = false, bool fadeOut = true);
  static SequenceTween DOJumpAnchorPos1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 endValue, float jumpPower, int numJumps, float duration, bool snapping = false);
  static FloatTween DOShapeCircle1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 center, float endValueDegrees, float duration, bool relativeCenter = false, bool snapping = false);
  static Vector2Tween DONormalizedPos1(const std::shared_ptr<platform::ScrollRect>& target, platform::Vector2 endValue, float duration, bool snapping = false);
  static FloatTween DOHorizontalNormalizedPos1(const std::shared_ptr<platform::ScrollRect>& target, float endValue, float duration, bool snapping = false);
  static FloatTween DOVerticalNormalizedPos1(const std::shared_ptr<platform::ScrollRect>& target, float endValue, float duration, bool snapping = false);
  static FloatTween DOValue1(const std::shared_ptr<platform::Slider>& target, float endValue, float duration, bool snapping = false);
  static std::shared_ptr<platform::Tweener<std::int64_t>> DOCounter1(const std::shared_ptr<platform::Text>& target, int fromValue, int endValue, float duration, bool addThousandsSeparator = true, const std::string& culture = {});
  static FloatTween DOText1(const std::shared_ptr<platform::Text>& target, const std::string& endValue, float duration, bool richTextEnabled = true, platform::ScrambleMode scrambleMode = platform::ScrambleMode::None, const std::string& scrambleChars = {});

  static SequenceTween DOGradientColor1(const std::shared_ptr<platform::Image>& target, const platform::Gradient& gradient,
                                       float duration);

  // Sequences: append, then switch the whole sequence (tweens appended
  // earlier included) to unscaled time.
  static SequenceTween Append1(const SequenceTween& s, const std::shared_ptr<platform::Tween>& t);
  static SequenceTween AppendInterval1(const SequenceTween& s, float interval);
  static SequenceTween AppendCallback1(const SequenceTween& s, platform::TweenCallback callback);

  // A float tween of the block's `property`, from its current value, on
  // scaled time, the block as target. Null when the block lacks the
  // property (with the library's warning); a null block is an argument error.
  static FloatTween DOFloat(const std::shared_ptr<platform::MaterialPropertyBlock>& block, float endValue,
                            const std::string& property, float duration);
  // DOFloat on unscaled time.
  static FloatTween DOFloat1(const std::shared_ptr<platform::MaterialPropertyBlock>& block, float endValue,
                             const std::string& property, float duration);
  // DOFloat on unscaled time swinging for ever (yoyo, linear), one leg per
  // `duration`; the caller kills it.
  static FloatTween DOFlash(const std::shared_ptr<platform::MaterialPropertyBlock>& block, float endValue,
                            const std::string& property, float duration = 1);
};
