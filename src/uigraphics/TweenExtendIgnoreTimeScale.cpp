#include "uigraphics/TweenExtendIgnoreTimeScale.h"

#include "core/utils/Errors.h"

using platform::FloatTween;
using platform::Vector2Tween;
using platform::Vector3Tween;
using platform::Vector4Tween;
using platform::ColorTween;
using platform::QuaternionTween;
using platform::RectTween;
using platform::SequenceTween;

namespace {

template <class P>
P Independent(P tween) {
  if (tween) tween->SetUpdate(TweenExtendIgnoreTimeScale::IGNORE_TIMESCALE);
  return tween;
}

void RequireBlock(const std::shared_ptr<platform::MaterialPropertyBlock>& block, const char* member) {
  if (!block)
    throw Quor::NullReferenceError(std::string("TweenExtendIgnoreTimeScale.") + member +
                                   ": the property block is null");
}

}  // namespace

FloatTween TweenExtendIgnoreTimeScale::DOAspect1(const std::shared_ptr<platform::Camera>& target, float endValue, float duration) {
  return Independent(platform::DOAspect(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOFarClipPlane1(const std::shared_ptr<platform::Camera>& target, float endValue, float duration) {
  return Independent(platform::DOFarClipPlane(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOFieldOfView1(const std::shared_ptr<platform::Camera>& target, float endValue, float duration) {
  return Independent(platform::DOFieldOfView(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DONearClipPlane1(const std::shared_ptr<platform::Camera>& target, float endValue, float duration) {
  return Independent(platform::DONearClipPlane(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOOrthoSize1(const std::shared_ptr<platform::Camera>& target, float endValue, float duration) {
  return Independent(platform::DOOrthoSize(target, endValue, duration));
}

ColorTween TweenExtendIgnoreTimeScale::DOColor1(const std::shared_ptr<platform::Camera>& target, platform::Color endValue, float duration) {
  return Independent(platform::DOColor(target, endValue, duration));
}

RectTween TweenExtendIgnoreTimeScale::DOPixelRect1(const std::shared_ptr<platform::Camera>& target, platform::Rect endValue, float duration) {
  return Independent(platform::DOPixelRect(target, endValue, duration));
}

RectTween TweenExtendIgnoreTimeScale::DORect1(const std::shared_ptr<platform::Camera>& target, platform::Rect endValue, float duration) {
  return Independent(platform::DORect(target, endValue, duration));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOShakePosition1(const std::shared_ptr<platform::Camera>& target, float duration, platform::Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Independent(platform::DOShakePosition(target, duration, strength, vibrato, randomness, fadeOut));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOShakePosition1(const std::shared_ptr<platform::Camera>& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return Independent(platform::DOShakePosition(target, duration, strength, vibrato, randomness, fadeOut));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOShakeRotation1(const std::shared_ptr<platform::Camera>& target, float duration, platform::Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Independent(platform::DOShakeRotation(target, duration, strength, vibrato, randomness, fadeOut));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOShakeRotation1(const std::shared_ptr<platform::Camera>& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return Independent(platform::DOShakeRotation(target, duration, strength, vibrato, randomness, fadeOut));
}

ColorTween TweenExtendIgnoreTimeScale::DOColor1(const std::shared_ptr<platform::Light>& target, platform::Color endValue, float duration) {
  return Independent(platform::DOColor(target, endValue, duration));
}

ColorTween TweenExtendIgnoreTimeScale::DOBlendableColor1(const std::shared_ptr<platform::Light>& target, platform::Color endValue, float duration) {
  return Independent(platform::DOBlendableColor(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOIntensity1(const std::shared_ptr<platform::Light>& target, float endValue, float duration) {
  return Independent(platform::DOIntensity(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOShadowStrength1(const std::shared_ptr<platform::Light>& target, float endValue, float duration) {
  return Independent(platform::DOShadowStrength(target, endValue, duration));
}

std::shared_ptr<platform::Tweener<platform::ColorPair>> TweenExtendIgnoreTimeScale::DOColor1(const std::shared_ptr<platform::LineRenderer>& target, const platform::ColorPair& startValue, const platform::ColorPair& endValue, float duration) {
  return Independent(platform::DOColor(target, startValue, endValue, duration));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOResize1(const std::shared_ptr<platform::TrailRenderer>& target, float toStartWidth, float toEndWidth, float duration) {
  return Independent(platform::DOResize(target, toStartWidth, toEndWidth, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOTime1(const std::shared_ptr<platform::TrailRenderer>& target, float endValue, float duration) {
  return Independent(platform::DOTime(target, endValue, duration));
}

ColorTween TweenExtendIgnoreTimeScale::DOColor1(const std::shared_ptr<platform::Material>& target, platform::Color endValue, float duration) {
  return Independent(platform::DOColor(target, endValue, duration));
}

ColorTween TweenExtendIgnoreTimeScale::DOColor1(const std::shared_ptr<platform::Material>& target, platform::Color endValue, const std::string& property, float duration) {
  return Independent(platform::DOColor(target, endValue, property, duration));
}

ColorTween TweenExtendIgnoreTimeScale::DOColor1(const std::shared_ptr<platform::Material>& target, platform::Color endValue, int propertyId, float duration) {
  return Independent(platform::DOColor(target, endValue, propertyId, duration));
}

ColorTween TweenExtendIgnoreTimeScale::DOBlendableColor1(const std::shared_ptr<platform::Material>& target, platform::Color endValue, float duration) {
  return Independent(platform::DOBlendableColor(target, endValue, duration));
}

ColorTween TweenExtendIgnoreTimeScale::DOBlendableColor1(const std::shared_ptr<platform::Material>& target, platform::Color endValue, const std::string& property, float duration) {
  return Independent(platform::DOBlendableColor(target, endValue, property, duration));
}

ColorTween TweenExtendIgnoreTimeScale::DOBlendableColor1(const std::shared_ptr<platform::Material>& target, platform::Color endValue, int propertyId, float duration) {
  return Independent(platform::DOBlendableColor(target, endValue, propertyId, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOFade1(const std::shared_ptr<platform::Material>& target, float endValue, float duration) {
  return Independent(platform::DOFade(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOFade1(const std::shared_ptr<platform::Material>& target, float endValue, const std::string& property, float duration) {
  return Independent(platform::DOFade(target, endValue, property, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOFade1(const std::shared_ptr<platform::Material>& target, float endValue, int propertyId, float duration) {
  return Independent(platform::DOFade(target, endValue, propertyId, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOFloat1(const std::shared_ptr<platform::Material>& target, float endValue, const std::string& property, float duration) {
  return Independent(platform::DOFloat(target, endValue, property, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOFloat1(const std::shared_ptr<platform::Material>& target, float endValue, int propertyId, float duration) {
  return Independent(platform::DOFloat(target, endValue, propertyId, duration));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOOffset1(const std::shared_ptr<platform::Material>& target, platform::Vector2 endValue, float duration) {
  return Independent(platform::DOOffset(target, endValue, duration));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOOffset1(const std::shared_ptr<platform::Material>& target, platform::Vector2 endValue, const std::string& property, float duration) {
  return Independent(platform::DOOffset(target, endValue, property, duration));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOTiling1(const std::shared_ptr<platform::Material>& target, platform::Vector2 endValue, float duration) {
  return Independent(platform::DOTiling(target, endValue, duration));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOTiling1(const std::shared_ptr<platform::Material>& target, platform::Vector2 endValue, const std::string& property, float duration) {
  return Independent(platform::DOTiling(target, endValue, property, duration));
}

Vector4Tween TweenExtendIgnoreTimeScale::DOVector1(const std::shared_ptr<platform::Material>& target, platform::Vector4 endValue, const std::string& property, float duration) {
  return Independent(platform::DOVector(target, endValue, property, duration));
}

Vector4Tween TweenExtendIgnoreTimeScale::DOVector1(const std::shared_ptr<platform::Material>& target, platform::Vector4 endValue, int propertyId, float duration) {
  return Independent(platform::DOVector(target, endValue, propertyId, duration));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOMove1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float duration, bool snapping) {
  return Independent(platform::DOMove(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOMoveX1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOMoveX(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOMoveY1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOMoveY(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOMoveZ1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOMoveZ(target, endValue, duration, snapping));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOLocalMove1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float duration, bool snapping) {
  return Independent(platform::DOLocalMove(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOLocalMoveX1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOLocalMoveX(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOLocalMoveY1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOLocalMoveY(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOLocalMoveZ1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOLocalMoveZ(target, endValue, duration, snapping));
}

Vector3Tween TweenExtendIgnoreTimeScale::DORotate1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float duration, platform::RotateMode mode) {
  return Independent(platform::DORotate(target, endValue, duration, mode));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOLocalRotate1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float duration, platform::RotateMode mode) {
  return Independent(platform::DOLocalRotate(target, endValue, duration, mode));
}

QuaternionTween TweenExtendIgnoreTimeScale::DORotateQuaternion1(const std::shared_ptr<platform::Transform>& target, platform::Quaternion endValue, float duration) {
  return Independent(platform::DORotateQuaternion(target, endValue, duration));
}

QuaternionTween TweenExtendIgnoreTimeScale::DOLocalRotateQuaternion1(const std::shared_ptr<platform::Transform>& target, platform::Quaternion endValue, float duration) {
  return Independent(platform::DOLocalRotateQuaternion(target, endValue, duration));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOScale1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float duration) {
  return Independent(platform::DOScale(target, endValue, duration));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOScale1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration) {
  return Independent(platform::DOScale(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOScaleX1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration) {
  return Independent(platform::DOScaleX(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOScaleY1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration) {
  return Independent(platform::DOScaleY(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOScaleZ1(const std::shared_ptr<platform::Transform>& target, float endValue, float duration) {
  return Independent(platform::DOScaleZ(target, endValue, duration));
}

QuaternionTween TweenExtendIgnoreTimeScale::DOLookAt1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 towards, float duration, platform::AxisConstraint axisConstraint, platform::Vector3 up) {
  return Independent(platform::DOLookAt(target, towards, duration, axisConstraint, up));
}

QuaternionTween TweenExtendIgnoreTimeScale::DODynamicLookAt1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 towards, float duration, platform::AxisConstraint axisConstraint, platform::Vector3 up) {
  return Independent(platform::DODynamicLookAt(target, towards, duration, axisConstraint, up));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOPunchPosition1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
  return Independent(platform::DOPunchPosition(target, punch, duration, vibrato, elasticity, snapping));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOPunchScale1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 punch, float duration, int vibrato, float elasticity) {
  return Independent(platform::DOPunchScale(target, punch, duration, vibrato, elasticity));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOPunchRotation1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 punch, float duration, int vibrato, float elasticity) {
  return Independent(platform::DOPunchRotation(target, punch, duration, vibrato, elasticity));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOBlendablePunchRotation1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 punch, float duration, int vibrato, float elasticity) {
  return Independent(platform::DOBlendablePunchRotation(target, punch, duration, vibrato, elasticity));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOShakePosition1(const std::shared_ptr<platform::Transform>& target, float duration, platform::Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  return Independent(platform::DOShakePosition(target, duration, strength, vibrato, randomness, snapping, fadeOut));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOShakePosition1(const std::shared_ptr<platform::Transform>& target, float duration, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  return Independent(platform::DOShakePosition(target, duration, strength, vibrato, randomness, snapping, fadeOut));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOShakeRotation1(const std::shared_ptr<platform::Transform>& target, float duration, platform::Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Independent(platform::DOShakeRotation(target, duration, strength, vibrato, randomness, fadeOut));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOShakeRotation1(const std::shared_ptr<platform::Transform>& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return Independent(platform::DOShakeRotation(target, duration, strength, vibrato, randomness, fadeOut));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOShakeScale1(const std::shared_ptr<platform::Transform>& target, float duration, platform::Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Independent(platform::DOShakeScale(target, duration, strength, vibrato, randomness, fadeOut));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOShakeScale1(const std::shared_ptr<platform::Transform>& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return Independent(platform::DOShakeScale(target, duration, strength, vibrato, randomness, fadeOut));
}

SequenceTween TweenExtendIgnoreTimeScale::DOJump1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float jumpPower, int numJumps, float duration, bool snapping) {
  return Independent(platform::DOJump(target, endValue, jumpPower, numJumps, duration, snapping));
}

SequenceTween TweenExtendIgnoreTimeScale::DOLocalJump1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 endValue, float jumpPower, int numJumps, float duration, bool snapping) {
  return Independent(platform::DOLocalJump(target, endValue, jumpPower, numJumps, duration, snapping));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOPath1(const std::shared_ptr<platform::Transform>& target, const std::vector<platform::Vector3>& path, float duration, platform::PathType pathType, platform::PathMode pathMode, int resolution) {
  return Independent(platform::DOPath(target, path, duration, pathType, pathMode, resolution));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOLocalPath1(const std::shared_ptr<platform::Transform>& target, const std::vector<platform::Vector3>& path, float duration, platform::PathType pathType, platform::PathMode pathMode, int resolution) {
  return Independent(platform::DOLocalPath(target, path, duration, pathType, pathMode, resolution));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOBlendableMoveBy1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 byValue, float duration, bool snapping) {
  return Independent(platform::DOBlendableMoveBy(target, byValue, duration, snapping));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOBlendableLocalMoveBy1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 byValue, float duration, bool snapping) {
  return Independent(platform::DOBlendableLocalMoveBy(target, byValue, duration, snapping));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOBlendableRotateBy1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 byValue, float duration, platform::RotateMode mode) {
  return Independent(platform::DOBlendableRotateBy(target, byValue, duration, mode));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOBlendableLocalRotateBy1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 byValue, float duration, platform::RotateMode mode) {
  return Independent(platform::DOBlendableLocalRotateBy(target, byValue, duration, mode));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOBlendableScaleBy1(const std::shared_ptr<platform::Transform>& target, platform::Vector3 byValue, float duration) {
  return Independent(platform::DOBlendableScaleBy(target, byValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOTimeScale1(const std::shared_ptr<platform::Tween>& target, float endValue, float duration) {
  return Independent(platform::DOTimeScale(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOFade1(const std::shared_ptr<platform::CanvasGroup>& target, float endValue, float duration) {
  return Independent(platform::DOFade(target, endValue, duration));
}

ColorTween TweenExtendIgnoreTimeScale::DOColor1(const std::shared_ptr<platform::Graphic>& target, platform::Color endValue, float duration) {
  return Independent(platform::DOColor(target, endValue, duration));
}

ColorTween TweenExtendIgnoreTimeScale::DOBlendableColor1(const std::shared_ptr<platform::Graphic>& target, platform::Color endValue, float duration) {
  return Independent(platform::DOBlendableColor(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOFade1(const std::shared_ptr<platform::Graphic>& target, float endValue, float duration) {
  return Independent(platform::DOFade(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOFillAmount1(const std::shared_ptr<platform::Image>& target, float endValue, float duration) {
  return Independent(platform::DOFillAmount(target, endValue, duration));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOFlexibleSize1(const std::shared_ptr<platform::LayoutElement>& target, platform::Vector2 endValue, float duration, bool snapping) {
  return Independent(platform::DOFlexibleSize(target, endValue, duration, snapping));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOMinSize1(const std::shared_ptr<platform::LayoutElement>& target, platform::Vector2 endValue, float duration, bool snapping) {
  return Independent(platform::DOMinSize(target, endValue, duration, snapping));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOPreferredSize1(const std::shared_ptr<platform::LayoutElement>& target, platform::Vector2 endValue, float duration, bool snapping) {
  return Independent(platform::DOPreferredSize(target, endValue, duration, snapping));
}

ColorTween TweenExtendIgnoreTimeScale::DOColor1(const std::shared_ptr<platform::Shadow>& target, platform::Color endValue, float duration) {
  return Independent(platform::DOColor(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOFade1(const std::shared_ptr<platform::Shadow>& target, float endValue, float duration) {
  return Independent(platform::DOFade(target, endValue, duration));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOScale1(const std::shared_ptr<platform::Shadow>& target, platform::Vector2 endValue, float duration) {
  return Independent(platform::DOScale(target, endValue, duration));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOAnchorPos1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 endValue, float duration, bool snapping) {
  return Independent(platform::DOAnchorPos(target, endValue, duration, snapping));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOAnchorMax1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 endValue, float duration, bool snapping) {
  return Independent(platform::DOAnchorMax(target, endValue, duration, snapping));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOAnchorMin1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 endValue, float duration, bool snapping) {
  return Independent(platform::DOAnchorMin(target, endValue, duration, snapping));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOSizeDelta1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 endValue, float duration, bool snapping) {
  return Independent(platform::DOSizeDelta(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOAnchorPosX1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOAnchorPosX(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOAnchorPosY1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOAnchorPosY(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOAnchorPos3DX1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOAnchorPos3DX(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOAnchorPos3DY1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOAnchorPos3DY(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOAnchorPos3DZ1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOAnchorPos3DZ(target, endValue, duration, snapping));
}

Vector3Tween TweenExtendIgnoreTimeScale::DOAnchorPos3D1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector3 endValue, float duration, bool snapping) {
  return Independent(platform::DOAnchorPos3D(target, endValue, duration, snapping));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOPivot1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 endValue, float duration) {
  return Independent(platform::DOPivot(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOPivotX1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration) {
  return Independent(platform::DOPivotX(target, endValue, duration));
}

FloatTween TweenExtendIgnoreTimeScale::DOPivotY1(const std::shared_ptr<platform::RectTransform>& target, float endValue, float duration) {
  return Independent(platform::DOPivotY(target, endValue, duration));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOPunchAnchorPos1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 punch, float duration, int vibrato, float elasticity, bool snapping) {
  return Independent(platform::DOPunchAnchorPos(target, punch, duration, vibrato, elasticity, snapping));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOShakeAnchorPos1(const std::shared_ptr<platform::RectTransform>& target, float duration, platform::Vector2 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  return Independent(platform::DOShakeAnchorPos(target, duration, strength, vibrato, randomness, snapping, fadeOut));
}

Vector2Tween TweenExtendIgnoreTimeScale::DOShakeAnchorPos1(const std::shared_ptr<platform::RectTransform>& target, float duration, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  return Independent(platform::DOShakeAnchorPos(target, duration, strength, vibrato, randomness, snapping, fadeOut));
}

SequenceTween TweenExtendIgnoreTimeScale::DOJumpAnchorPos1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 endValue, float jumpPower, int numJumps, float duration, bool snapping) {
  return Independent(platform::DOJumpAnchorPos(target, endValue, jumpPower, numJumps, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOShapeCircle1(const std::shared_ptr<platform::RectTransform>& target, platform::Vector2 center, float endValueDegrees, float duration, bool relativeCenter, bool snapping) {
  return Independent(platform::DOShapeCircle(target, center, endValueDegrees, duration, relativeCenter, snapping));
}

Vector2Tween TweenExtendIgnoreTimeScale::DONormalizedPos1(const std::shared_ptr<platform::ScrollRect>& target, platform::Vector2 endValue, float duration, bool snapping) {
  return Independent(platform::DONormalizedPos(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOHorizontalNormalizedPos1(const std::shared_ptr<platform::ScrollRect>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOHorizontalNormalizedPos(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOVerticalNormalizedPos1(const std::shared_ptr<platform::ScrollRect>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOVerticalNormalizedPos(target, endValue, duration, snapping));
}

FloatTween TweenExtendIgnoreTimeScale::DOValue1(const std::shared_ptr<platform::Slider>& target, float endValue, float duration, bool snapping) {
  return Independent(platform::DOValue(target, endValue, duration, snapping));
}

std::shared_ptr<platform::Tweener<std::int64_t>> TweenExtendIgnoreTimeScale::DOCounter1(const std::shared_ptr<platform::Text>& target, int fromValue, int endValue, float duration, bool addThousandsSeparator, const std::string& culture) {
  return Independent(platform::DOCounter(target, fromValue, endValue, duration, addThousandsSeparator, culture));
}

FloatTween TweenExtendIgnoreTimeScale::DOText1(const std::shared_ptr<platform::Text>& target, const std::string& endValue, float duration, bool richTextEnabled, platform::ScrambleMode scrambleMode, const std::string& scrambleChars) {
  return Independent(platform::DOText(target, endValue, duration, richTextEnabled, scrambleMode, scrambleChars));
}

SequenceTween TweenExtendIgnoreTimeScale::DOGradientColor1(const std::shared_ptr<platform::Image>& target,
                                                          const platform::Gradient& gradient, float duration) {
  return Independent(platform::DOGradientColor(target, gradient, duration));
}

TweenExtendIgnoreTimeScale::SequenceTween TweenExtendIgnoreTimeScale::Append1(const SequenceTween& s,
                                                                              const std::shared_ptr<platform::Tween>& t) {
  if (!s) throw Quor::NullReferenceError("TweenExtendIgnoreTimeScale.Append1: the sequence is null");
  s->Append(t);
  return Independent(s);
}

TweenExtendIgnoreTimeScale::SequenceTween TweenExtendIgnoreTimeScale::AppendInterval1(const SequenceTween& s,
                                                                                      float interval) {
  if (!s) throw Quor::NullReferenceError("TweenExtendIgnoreTimeScale.AppendInterval1: the sequence is null");
  s->AppendInterval(interval);
  return Independent(s);
}

TweenExtendIgnoreTimeScale::SequenceTween TweenExtendIgnoreTimeScale::AppendCallback1(const SequenceTween& s,
                                                                                      platform::TweenCallback callback) {
  if (!s) throw Quor::NullReferenceError("TweenExtendIgnoreTimeScale.AppendCallback1: the sequence is null");
  s->AppendCallback(std::move(callback));
  return Independent(s);
}

platform::FloatTween TweenExtendIgnoreTimeScale::DOFloat(const std::shared_ptr<platform::MaterialPropertyBlock>& block,
                                                         float endValue, const std::string& property, float duration) {
  RequireBlock(block, "DOFloat");
  return platform::DOFloat(block, endValue, property, duration);
}

platform::FloatTween TweenExtendIgnoreTimeScale::DOFloat1(const std::shared_ptr<platform::MaterialPropertyBlock>& block,
                                                          float endValue, const std::string& property, float duration) {
  RequireBlock(block, "DOFloat1");
  return Independent(platform::DOFloat(block, endValue, property, duration));
}

platform::FloatTween TweenExtendIgnoreTimeScale::DOFlash(const std::shared_ptr<platform::MaterialPropertyBlock>& block,
                                                         float endValue, const std::string& property, float duration) {
  RequireBlock(block, "DOFlash");
  auto t = Independent(platform::DOFloat(block, endValue, property, duration));
  if (t) t->SetLoops(-1, platform::LoopType::Yoyo).SetEase(platform::Ease::Linear);
  return t;
}
