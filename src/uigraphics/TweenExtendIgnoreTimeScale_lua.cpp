// The unscaled-time twins: statics of TweenExtendIgnoreTimeScale and methods
// of their targets (image:DOColor1(...)). The material and outline twins
// stay native.
#include "platform/Camera.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "uigraphics/TweenExtendIgnoreTimeScale.h"

namespace {
using platform::FloatTween;
using platform::Vector2Tween;
using platform::Vector3Tween;
using platform::Vector4Tween;
using platform::ColorTween;
using platform::QuaternionTween;
using platform::RectTween;
using platform::SequenceTween;
using platform::lua::Class;
using platform::lua::Defaults;
using platform::lua::Enum;
using platform::lua::Value;
}  // namespace

QUOR_LUA_BINDING(TweenExtendIgnoreTimeScale) {
  using T = TweenExtendIgnoreTimeScale;
  Class<T>("TweenExtendIgnoreTimeScale")
      .Constant("IGNORE_TIMESCALE", T::IGNORE_TIMESCALE)
      .Static("DOFloat", static_cast<FloatTween (*)(const std::shared_ptr<platform::MaterialPropertyBlock>&, float,
                                                     const std::string&, float)>(&T::DOFloat))
      .Static("DOFloat1", static_cast<FloatTween (*)(const std::shared_ptr<platform::MaterialPropertyBlock>&, float, const std::string&, float)>(&T::DOFloat1))
      .Static("DOFlash", &T::DOFlash, Defaults(1.0f))
      .Static("Append1", &T::Append1)
      .Static("AppendInterval1", &T::AppendInterval1)
      .Static("AppendCallback1", &T::AppendCallback1)
      .Static("DOGradientColor1", &T::DOGradientColor1)
      .Static("DOAspect1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&TweenExtendIgnoreTimeScale::DOAspect1))
      .Static("DOFarClipPlane1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&TweenExtendIgnoreTimeScale::DOFarClipPlane1))
      .Static("DOFieldOfView1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&TweenExtendIgnoreTimeScale::DOFieldOfView1))
      .Static("DONearClipPlane1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&TweenExtendIgnoreTimeScale::DONearClipPlane1))
      .Static("DOOrthoSize1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&TweenExtendIgnoreTimeScale::DOOrthoSize1))
      .Static("DOColor1", static_cast<ColorTween (*)(const std::shared_ptr<platform::Camera>&, platform::Color, float)>(&TweenExtendIgnoreTimeScale::DOColor1))
      .Static("DOPixelRect1", static_cast<RectTween (*)(const std::shared_ptr<platform::Camera>&, platform::Rect, float)>(&TweenExtendIgnoreTimeScale::DOPixelRect1))
      .Static("DORect1", static_cast<RectTween (*)(const std::shared_ptr<platform::Camera>&, platform::Rect, float)>(&TweenExtendIgnoreTimeScale::DORect1))
      .Static("DOShakePosition1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Camera>&, float, platform::Vector3, int, float, bool)>(&TweenExtendIgnoreTimeScale::DOShakePosition1), Defaults(10, 90.0f, true))
      .Static("DOShakePosition1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Camera>&, float, float, int, float, bool)>(&TweenExtendIgnoreTimeScale::DOShakePosition1), Defaults(3.0f, 10, 90.0f, true))
      .Static("DOShakeRotation1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Camera>&, float, platform::Vector3, int, float, bool)>(&TweenExtendIgnoreTimeScale::DOShakeRotation1), Defaults(10, 90.0f, true))
      .Static("DOShakeRotation1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Camera>&, float, float, int, float, bool)>(&TweenExtendIgnoreTimeScale::DOShakeRotation1), Defaults(90.0f, 10, 90.0f, true))
      .Static("DOColor1", static_cast<ColorTween (*)(const std::shared_ptr<platform::Light>&, platform::Color, float)>(&TweenExtendIgnoreTimeScale::DOColor1))
      .Static("DOBlendableColor1", static_cast<ColorTween (*)(const std::shared_ptr<platform::Light>&, platform::Color, float)>(&TweenExtendIgnoreTimeScale::DOBlendableColor1))
      .Static("DOIntensity1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Light>&, float, float)>(&TweenExtendIgnoreTimeScale::DOIntensity1))
      .Static("DOShadowStrength1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Light>&, float, float)>(&TweenExtendIgnoreTimeScale::DOShadowStrength1))
      .Static("DOColor1", static_cast<std::shared_ptr<platform::Tweener<platform::ColorPair>> (*)(const std::shared_ptr<platform::LineRenderer>&, const platform::ColorPair&, const platform::ColorPair&, float)>(&TweenExtendIgnoreTimeScale::DOColor1))
      .Static("DOResize1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::TrailRenderer>&, float, float, float)>(&TweenExtendIgnoreTimeScale::DOResize1))
      .Static("DOTime1", static_cast<FloatTween (*)(const std::shared_ptr<platform::TrailRenderer>&, float, float)>(&TweenExtendIgnoreTimeScale::DOTime1))
      .Static("DOMove1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, bool)>(&TweenExtendIgnoreTimeScale::DOMove1), Defaults(false))
      .Static("DOMoveX1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOMoveX1), Defaults(false))
      .Static("DOMoveY1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOMoveY1), Defaults(false))
      .Static("DOMoveZ1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOMoveZ1), Defaults(false))
      .Static("DOLocalMove1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, bool)>(&TweenExtendIgnoreTimeScale::DOLocalMove1), Defaults(false))
      .Static("DOLocalMoveX1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOLocalMoveX1), Defaults(false))
      .Static("DOLocalMoveY1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOLocalMoveY1), Defaults(false))
      .Static("DOLocalMoveZ1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOLocalMoveZ1), Defaults(false))
      .Static("DORotate1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::RotateMode)>(&TweenExtendIgnoreTimeScale::DORotate1), Defaults(platform::RotateMode::Fast))
      .Static("DOLocalRotate1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::RotateMode)>(&TweenExtendIgnoreTimeScale::DOLocalRotate1), Defaults(platform::RotateMode::Fast))
      .Static("DORotateQuaternion1", static_cast<QuaternionTween (*)(const std::shared_ptr<platform::Transform>&, platform::Quaternion, float)>(&TweenExtendIgnoreTimeScale::DORotateQuaternion1))
      .Static("DOLocalRotateQuaternion1", static_cast<QuaternionTween (*)(const std::shared_ptr<platform::Transform>&, platform::Quaternion, float)>(&TweenExtendIgnoreTimeScale::DOLocalRotateQuaternion1))
      .Static("DOScale1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float)>(&TweenExtendIgnoreTimeScale::DOScale1))
      .Static("DOScale1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, float)>(&TweenExtendIgnoreTimeScale::DOScale1))
      .Static("DOScaleX1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float)>(&TweenExtendIgnoreTimeScale::DOScaleX1))
      .Static("DOScaleY1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float)>(&TweenExtendIgnoreTimeScale::DOScaleY1))
      .Static("DOScaleZ1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float)>(&TweenExtendIgnoreTimeScale::DOScaleZ1))
      .Static("DOLookAt1", static_cast<QuaternionTween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::AxisConstraint, platform::Vector3)>(&TweenExtendIgnoreTimeScale::DOLookAt1), Defaults(platform::AxisConstraint::None, platform::Vector3(0, 1, 0)))
      .Static("DODynamicLookAt1", static_cast<QuaternionTween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::AxisConstraint, platform::Vector3)>(&TweenExtendIgnoreTimeScale::DODynamicLookAt1), Defaults(platform::AxisConstraint::None, platform::Vector3(0, 1, 0)))
      .Static("DOPunchPosition1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float, bool)>(&TweenExtendIgnoreTimeScale::DOPunchPosition1), Defaults(10, 1.0f, false))
      .Static("DOPunchScale1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float)>(&TweenExtendIgnoreTimeScale::DOPunchScale1), Defaults(10, 1.0f))
      .Static("DOPunchRotation1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float)>(&TweenExtendIgnoreTimeScale::DOPunchRotation1), Defaults(10, 1.0f))
      .Static("DOBlendablePunchRotation1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float)>(&TweenExtendIgnoreTimeScale::DOBlendablePunchRotation1), Defaults(10, 1.0f))
      .Static("DOShakePosition1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, platform::Vector3, int, float, bool, bool)>(&TweenExtendIgnoreTimeScale::DOShakePosition1), Defaults(10, 90.0f, false, true))
      .Static("DOShakePosition1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, float, int, float, bool, bool)>(&TweenExtendIgnoreTimeScale::DOShakePosition1), Defaults(1.0f, 10, 90.0f, false, true))
      .Static("DOShakeRotation1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, platform::Vector3, int, float, bool)>(&TweenExtendIgnoreTimeScale::DOShakeRotation1), Defaults(10, 90.0f, true))
      .Static("DOShakeRotation1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, float, int, float, bool)>(&TweenExtendIgnoreTimeScale::DOShakeRotation1), Defaults(90.0f, 10, 90.0f, true))
      .Static("DOShakeScale1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, platform::Vector3, int, float, bool)>(&TweenExtendIgnoreTimeScale::DOShakeScale1), Defaults(10, 90.0f, true))
      .Static("DOShakeScale1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, float, int, float, bool)>(&TweenExtendIgnoreTimeScale::DOShakeScale1), Defaults(1.0f, 10, 90.0f, true))
      .Static("DOJump1", static_cast<SequenceTween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float, bool)>(&TweenExtendIgnoreTimeScale::DOJump1), Defaults(false))
      .Static("DOLocalJump1", static_cast<SequenceTween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float, bool)>(&TweenExtendIgnoreTimeScale::DOLocalJump1), Defaults(false))
      .Static("DOPath1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, const std::vector<platform::Vector3>&, float, platform::PathType, platform::PathMode, int)>(&TweenExtendIgnoreTimeScale::DOPath1), Defaults(platform::PathType::Linear, platform::PathMode::Full3D, 10))
      .Static("DOLocalPath1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, const std::vector<platform::Vector3>&, float, platform::PathType, platform::PathMode, int)>(&TweenExtendIgnoreTimeScale::DOLocalPath1), Defaults(platform::PathType::Linear, platform::PathMode::Full3D, 10))
      .Static("DOBlendableMoveBy1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, bool)>(&TweenExtendIgnoreTimeScale::DOBlendableMoveBy1), Defaults(false))
      .Static("DOBlendableLocalMoveBy1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, bool)>(&TweenExtendIgnoreTimeScale::DOBlendableLocalMoveBy1), Defaults(false))
      .Static("DOBlendableRotateBy1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::RotateMode)>(&TweenExtendIgnoreTimeScale::DOBlendableRotateBy1), Defaults(platform::RotateMode::Fast))
      .Static("DOBlendableLocalRotateBy1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::RotateMode)>(&TweenExtendIgnoreTimeScale::DOBlendableLocalRotateBy1), Defaults(platform::RotateMode::Fast))
      .Static("DOBlendableScaleBy1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float)>(&TweenExtendIgnoreTimeScale::DOBlendableScaleBy1))
      .Static("DOTimeScale1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Tween>&, float, float)>(&TweenExtendIgnoreTimeScale::DOTimeScale1))
      .Static("DOFade1", static_cast<FloatTween (*)(const std::shared_ptr<platform::CanvasGroup>&, float, float)>(&TweenExtendIgnoreTimeScale::DOFade1))
      .Static("DOColor1", static_cast<ColorTween (*)(const std::shared_ptr<platform::Graphic>&, platform::Color, float)>(&TweenExtendIgnoreTimeScale::DOColor1))
      .Static("DOBlendableColor1", static_cast<ColorTween (*)(const std::shared_ptr<platform::Graphic>&, platform::Color, float)>(&TweenExtendIgnoreTimeScale::DOBlendableColor1))
      .Static("DOFade1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Graphic>&, float, float)>(&TweenExtendIgnoreTimeScale::DOFade1))
      .Static("DOFillAmount1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Image>&, float, float)>(&TweenExtendIgnoreTimeScale::DOFillAmount1))
      .Static("DOFlexibleSize1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::LayoutElement>&, platform::Vector2, float, bool)>(&TweenExtendIgnoreTimeScale::DOFlexibleSize1), Defaults(false))
      .Static("DOMinSize1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::LayoutElement>&, platform::Vector2, float, bool)>(&TweenExtendIgnoreTimeScale::DOMinSize1), Defaults(false))
      .Static("DOPreferredSize1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::LayoutElement>&, platform::Vector2, float, bool)>(&TweenExtendIgnoreTimeScale::DOPreferredSize1), Defaults(false))
      .Static("DOAnchorPos1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, bool)>(&TweenExtendIgnoreTimeScale::DOAnchorPos1), Defaults(false))
      .Static("DOAnchorMax1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, bool)>(&TweenExtendIgnoreTimeScale::DOAnchorMax1), Defaults(false))
      .Static("DOAnchorMin1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, bool)>(&TweenExtendIgnoreTimeScale::DOAnchorMin1), Defaults(false))
      .Static("DOSizeDelta1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, bool)>(&TweenExtendIgnoreTimeScale::DOSizeDelta1), Defaults(false))
      .Static("DOAnchorPosX1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOAnchorPosX1), Defaults(false))
      .Static("DOAnchorPosY1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOAnchorPosY1), Defaults(false))
      .Static("DOAnchorPos3DX1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOAnchorPos3DX1), Defaults(false))
      .Static("DOAnchorPos3DY1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOAnchorPos3DY1), Defaults(false))
      .Static("DOAnchorPos3DZ1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOAnchorPos3DZ1), Defaults(false))
      .Static("DOAnchorPos3D1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector3, float, bool)>(&TweenExtendIgnoreTimeScale::DOAnchorPos3D1), Defaults(false))
      .Static("DOPivot1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float)>(&TweenExtendIgnoreTimeScale::DOPivot1))
      .Static("DOPivotX1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float)>(&TweenExtendIgnoreTimeScale::DOPivotX1))
      .Static("DOPivotY1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float)>(&TweenExtendIgnoreTimeScale::DOPivotY1))
      .Static("DOPunchAnchorPos1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, int, float, bool)>(&TweenExtendIgnoreTimeScale::DOPunchAnchorPos1), Defaults(10, 1.0f, false))
      .Static("DOShakeAnchorPos1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, float, platform::Vector2, int, float, bool, bool)>(&TweenExtendIgnoreTimeScale::DOShakeAnchorPos1), Defaults(10, 90.0f, false, true))
      .Static("DOShakeAnchorPos1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, int, float, bool, bool)>(&TweenExtendIgnoreTimeScale::DOShakeAnchorPos1), Defaults(100.0f, 10, 90.0f, false, true))
      .Static("DOJumpAnchorPos1", static_cast<SequenceTween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, int, float, bool)>(&TweenExtendIgnoreTimeScale::DOJumpAnchorPos1), Defaults(false))
      .Static("DOShapeCircle1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, float, bool, bool)>(&TweenExtendIgnoreTimeScale::DOShapeCircle1), Defaults(false, false))
      .Static("DONormalizedPos1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::ScrollRect>&, platform::Vector2, float, bool)>(&TweenExtendIgnoreTimeScale::DONormalizedPos1), Defaults(false))
      .Static("DOHorizontalNormalizedPos1", static_cast<FloatTween (*)(const std::shared_ptr<platform::ScrollRect>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOHorizontalNormalizedPos1), Defaults(false))
      .Static("DOVerticalNormalizedPos1", static_cast<FloatTween (*)(const std::shared_ptr<platform::ScrollRect>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOVerticalNormalizedPos1), Defaults(false))
      .Static("DOValue1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Slider>&, float, float, bool)>(&TweenExtendIgnoreTimeScale::DOValue1), Defaults(false))
      .Static("DOCounter1", static_cast<std::shared_ptr<platform::Tweener<std::int64_t>> (*)(const std::shared_ptr<platform::Text>&, int, int, float, bool, const std::string&)>(&TweenExtendIgnoreTimeScale::DOCounter1), Defaults(true, std::string{}))
      .Static("DOText1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Text>&, const std::string&, float, bool, platform::ScrambleMode, const std::string&)>(&TweenExtendIgnoreTimeScale::DOText1), Defaults(true, platform::ScrambleMode::None, std::string{}));
  Class<platform::MaterialPropertyBlock>("Engine.MaterialPropertyBlock")
      .Method("DOFloat", static_cast<FloatTween (*)(const std::shared_ptr<platform::MaterialPropertyBlock>&, float,
                                                     const std::string&, float)>(&T::DOFloat))
      .Method("DOFloat1", static_cast<FloatTween (*)(const std::shared_ptr<platform::MaterialPropertyBlock>&, float, const std::string&, float)>(&T::DOFloat1))
      .Method("DOFlash", &T::DOFlash, Defaults(1.0f));
  Class<platform::Image>("Engine.UI.Image").Method("DOGradientColor1", &T::DOGradientColor1);
  Class<platform::Sequence>("Engine.Tweening.Sequence")
      .Method("Append1", &T::Append1)
      .Method("AppendInterval1", &T::AppendInterval1)
      .Method("AppendCallback1", &T::AppendCallback1);
  Class<platform::Camera>("Engine.Camera")
      .Method("DOAspect1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&T::DOAspect1))
      .Method("DOFarClipPlane1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&T::DOFarClipPlane1))
      .Method("DOFieldOfView1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&T::DOFieldOfView1))
      .Method("DONearClipPlane1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&T::DONearClipPlane1))
      .Method("DOOrthoSize1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&T::DOOrthoSize1))
      .Method("DOColor1", static_cast<ColorTween (*)(const std::shared_ptr<platform::Camera>&, platform::Color, float)>(&T::DOColor1))
      .Method("DOPixelRect1", static_cast<RectTween (*)(const std::shared_ptr<platform::Camera>&, platform::Rect, float)>(&T::DOPixelRect1))
      .Method("DORect1", static_cast<RectTween (*)(const std::shared_ptr<platform::Camera>&, platform::Rect, float)>(&T::DORect1))
      .Method("DOShakePosition1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Camera>&, float, platform::Vector3, int, float, bool)>(&T::DOShakePosition1), Defaults(10, 90.0f, true))
      .Method("DOShakePosition1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Camera>&, float, float, int, float, bool)>(&T::DOShakePosition1), Defaults(3.0f, 10, 90.0f, true))
      .Method("DOShakeRotation1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Camera>&, float, platform::Vector3, int, float, bool)>(&T::DOShakeRotation1), Defaults(10, 90.0f, true))
      .Method("DOShakeRotation1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Camera>&, float, float, int, float, bool)>(&T::DOShakeRotation1), Defaults(90.0f, 10, 90.0f, true));
  Class<platform::Light>("Engine.Light")
      .Method("DOColor1", static_cast<ColorTween (*)(const std::shared_ptr<platform::Light>&, platform::Color, float)>(&T::DOColor1))
      .Method("DOBlendableColor1", static_cast<ColorTween (*)(const std::shared_ptr<platform::Light>&, platform::Color, float)>(&T::DOBlendableColor1))
      .Method("DOIntensity1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Light>&, float, float)>(&T::DOIntensity1))
      .Method("DOShadowStrength1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Light>&, float, float)>(&T::DOShadowStrength1));
  Class<platform::LineRenderer>("Engine.LineRenderer")
      .Method("DOColor1", static_cast<std::shared_ptr<platform::Tweener<platform::ColorPair>> (*)(const std::shared_ptr<platform::LineRenderer>&, const platform::ColorPair&, const platform::ColorPair&, float)>(&T::DOColor1));
  Class<platform::TrailRenderer>("Engine.TrailRenderer")
      .Method("DOResize1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::TrailRenderer>&, float, float, float)>(&T::DOResize1))
      .Method("DOTime1", static_cast<FloatTween (*)(const std::shared_ptr<platform::TrailRenderer>&, float, float)>(&T::DOTime1));
  Class<platform::Transform>("Engine.Transform")
      .Method("DOMove1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, bool)>(&T::DOMove1), Defaults(false))
      .Method("DOMoveX1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&T::DOMoveX1), Defaults(false))
      .Method("DOMoveY1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&T::DOMoveY1), Defaults(false))
      .Method("DOMoveZ1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&T::DOMoveZ1), Defaults(false))
      .Method("DOLocalMove1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, bool)>(&T::DOLocalMove1), Defaults(false))
      .Method("DOLocalMoveX1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&T::DOLocalMoveX1), Defaults(false))
      .Method("DOLocalMoveY1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&T::DOLocalMoveY1), Defaults(false))
      .Method("DOLocalMoveZ1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&T::DOLocalMoveZ1), Defaults(false))
      .Method("DORotate1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::RotateMode)>(&T::DORotate1), Defaults(platform::RotateMode::Fast))
      .Method("DOLocalRotate1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::RotateMode)>(&T::DOLocalRotate1), Defaults(platform::RotateMode::Fast))
      .Method("DORotateQuaternion1", static_cast<QuaternionTween (*)(const std::shared_ptr<platform::Transform>&, platform::Quaternion, float)>(&T::DORotateQuaternion1))
      .Method("DOLocalRotateQuaternion1", static_cast<QuaternionTween (*)(const std::shared_ptr<platform::Transform>&, platform::Quaternion, float)>(&T::DOLocalRotateQuaternion1))
      .Method("DOScale1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float)>(&T::DOScale1))
      .Method("DOScale1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, float)>(&T::DOScale1))
      .Method("DOScaleX1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float)>(&T::DOScaleX1))
      .Method("DOScaleY1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float)>(&T::DOScaleY1))
      .Method("DOScaleZ1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float)>(&T::DOScaleZ1))
      .Method("DOLookAt1", static_cast<QuaternionTween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::AxisConstraint, platform::Vector3)>(&T::DOLookAt1), Defaults(platform::AxisConstraint::None, platform::Vector3(0, 1, 0)))
      .Method("DODynamicLookAt1", static_cast<QuaternionTween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::AxisConstraint, platform::Vector3)>(&T::DODynamicLookAt1), Defaults(platform::AxisConstraint::None, platform::Vector3(0, 1, 0)))
      .Method("DOPunchPosition1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float, bool)>(&T::DOPunchPosition1), Defaults(10, 1.0f, false))
      .Method("DOPunchScale1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float)>(&T::DOPunchScale1), Defaults(10, 1.0f))
      .Method("DOPunchRotation1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float)>(&T::DOPunchRotation1), Defaults(10, 1.0f))
      .Method("DOBlendablePunchRotation1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float)>(&T::DOBlendablePunchRotation1), Defaults(10, 1.0f))
      .Method("DOShakePosition1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, platform::Vector3, int, float, bool, bool)>(&T::DOShakePosition1), Defaults(10, 90.0f, false, true))
      .Method("DOShakePosition1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, float, int, float, bool, bool)>(&T::DOShakePosition1), Defaults(1.0f, 10, 90.0f, false, true))
      .Method("DOShakeRotation1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, platform::Vector3, int, float, bool)>(&T::DOShakeRotation1), Defaults(10, 90.0f, true))
      .Method("DOShakeRotation1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, float, int, float, bool)>(&T::DOShakeRotation1), Defaults(90.0f, 10, 90.0f, true))
      .Method("DOShakeScale1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, platform::Vector3, int, float, bool)>(&T::DOShakeScale1), Defaults(10, 90.0f, true))
      .Method("DOShakeScale1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, float, int, float, bool)>(&T::DOShakeScale1), Defaults(1.0f, 10, 90.0f, true))
      .Method("DOJump1", static_cast<SequenceTween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float, bool)>(&T::DOJump1), Defaults(false))
      .Method("DOLocalJump1", static_cast<SequenceTween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float, bool)>(&T::DOLocalJump1), Defaults(false))
      .Method("DOPath1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, const std::vector<platform::Vector3>&, float, platform::PathType, platform::PathMode, int)>(&T::DOPath1), Defaults(platform::PathType::Linear, platform::PathMode::Full3D, 10))
      .Method("DOLocalPath1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, const std::vector<platform::Vector3>&, float, platform::PathType, platform::PathMode, int)>(&T::DOLocalPath1), Defaults(platform::PathType::Linear, platform::PathMode::Full3D, 10))
      .Method("DOBlendableMoveBy1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, bool)>(&T::DOBlendableMoveBy1), Defaults(false))
      .Method("DOBlendableLocalMoveBy1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, bool)>(&T::DOBlendableLocalMoveBy1), Defaults(false))
      .Method("DOBlendableRotateBy1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::RotateMode)>(&T::DOBlendableRotateBy1), Defaults(platform::RotateMode::Fast))
      .Method("DOBlendableLocalRotateBy1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::RotateMode)>(&T::DOBlendableLocalRotateBy1), Defaults(platform::RotateMode::Fast))
      .Method("DOBlendableScaleBy1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float)>(&T::DOBlendableScaleBy1));
  Class<platform::Tween>("Engine.Tweening.Tween")
      .Method("DOTimeScale1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Tween>&, float, float)>(&T::DOTimeScale1));
  Class<platform::CanvasGroup>("Engine.CanvasGroup")
      .Method("DOFade1", static_cast<FloatTween (*)(const std::shared_ptr<platform::CanvasGroup>&, float, float)>(&T::DOFade1));
  Class<platform::Graphic>("Engine.UI.Graphic")
      .Method("DOColor1", static_cast<ColorTween (*)(const std::shared_ptr<platform::Graphic>&, platform::Color, float)>(&T::DOColor1))
      .Method("DOBlendableColor1", static_cast<ColorTween (*)(const std::shared_ptr<platform::Graphic>&, platform::Color, float)>(&T::DOBlendableColor1))
      .Method("DOFade1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Graphic>&, float, float)>(&T::DOFade1));
  Class<platform::Image>("Engine.UI.Image")
      .Method("DOFillAmount1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Image>&, float, float)>(&T::DOFillAmount1));
  Class<platform::LayoutElement>("Engine.UI.LayoutElement")
      .Method("DOFlexibleSize1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::LayoutElement>&, platform::Vector2, float, bool)>(&T::DOFlexibleSize1), Defaults(false))
      .Method("DOMinSize1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::LayoutElement>&, platform::Vector2, float, bool)>(&T::DOMinSize1), Defaults(false))
      .Method("DOPreferredSize1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::LayoutElement>&, platform::Vector2, float, bool)>(&T::DOPreferredSize1), Defaults(false));
  Class<platform::RectTransform>("Engine.RectTransform")
      .Method("DOAnchorPos1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, bool)>(&T::DOAnchorPos1), Defaults(false))
      .Method("DOAnchorMax1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, bool)>(&T::DOAnchorMax1), Defaults(false))
      .Method("DOAnchorMin1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, bool)>(&T::DOAnchorMin1), Defaults(false))
      .Method("DOSizeDelta1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, bool)>(&T::DOSizeDelta1), Defaults(false))
      .Method("DOAnchorPosX1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&T::DOAnchorPosX1), Defaults(false))
      .Method("DOAnchorPosY1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&T::DOAnchorPosY1), Defaults(false))
      .Method("DOAnchorPos3DX1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&T::DOAnchorPos3DX1), Defaults(false))
      .Method("DOAnchorPos3DY1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&T::DOAnchorPos3DY1), Defaults(false))
      .Method("DOAnchorPos3DZ1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&T::DOAnchorPos3DZ1), Defaults(false))
      .Method("DOAnchorPos3D1", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector3, float, bool)>(&T::DOAnchorPos3D1), Defaults(false))
      .Method("DOPivot1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float)>(&T::DOPivot1))
      .Method("DOPivotX1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float)>(&T::DOPivotX1))
      .Method("DOPivotY1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float)>(&T::DOPivotY1))
      .Method("DOPunchAnchorPos1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, int, float, bool)>(&T::DOPunchAnchorPos1), Defaults(10, 1.0f, false))
      .Method("DOShakeAnchorPos1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, float, platform::Vector2, int, float, bool, bool)>(&T::DOShakeAnchorPos1), Defaults(10, 90.0f, false, true))
      .Method("DOShakeAnchorPos1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, int, float, bool, bool)>(&T::DOShakeAnchorPos1), Defaults(100.0f, 10, 90.0f, false, true))
      .Method("DOJumpAnchorPos1", static_cast<SequenceTween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, int, float, bool)>(&T::DOJumpAnchorPos1), Defaults(false))
      .Method("DOShapeCircle1", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, float, bool, bool)>(&T::DOShapeCircle1), Defaults(false, false));
  Class<platform::ScrollRect>("Engine.UI.ScrollRect")
      .Method("DONormalizedPos1", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::ScrollRect>&, platform::Vector2, float, bool)>(&T::DONormalizedPos1), Defaults(false))
      .Method("DOHorizontalNormalizedPos1", static_cast<FloatTween (*)(const std::shared_ptr<platform::ScrollRect>&, float, float, bool)>(&T::DOHorizontalNormalizedPos1), Defaults(false))
      .Method("DOVerticalNormalizedPos1", static_cast<FloatTween (*)(const std::shared_ptr<platform::ScrollRect>&, float, float, bool)>(&T::DOVerticalNormalizedPos1), Defaults(false));
  Class<platform::Slider>("Engine.UI.Slider")
      .Method("DOValue1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Slider>&, float, float, bool)>(&T::DOValue1), Defaults(false));
  Class<platform::Text>("Engine.UI.Text")
      .Method("DOCounter1", static_cast<std::shared_ptr<platform::Tweener<std::int64_t>> (*)(const std::shared_ptr<platform::Text>&, int, int, float, bool, const std::string&)>(&T::DOCounter1), Defaults(true, std::string{}))
      .Method("DOText1", static_cast<FloatTween (*)(const std::shared_ptr<platform::Text>&, const std::string&, float, bool, platform::ScrambleMode, const std::string&)>(&T::DOText1), Defaults(true, platform::ScrambleMode::None, std::string{}));
}
