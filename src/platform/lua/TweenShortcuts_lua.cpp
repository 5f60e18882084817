// The tweening library's shortcuts on engine objects, as methods of their
// targets (transform:DOMove(...)), and the rendering targets they move.
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Renderers.h"
#include "platform/Transform.h"
#include "platform/TweenShortcuts.h"
#include "platform/lua/LuaBind.h"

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

QUOR_LUA_BINDING(EngineTweenShortcuts) {
  Enum<platform::RotateMode>("Engine.Tweening.RotateMode")
      .Value("Fast", platform::RotateMode::Fast)
      .Value("FastBeyond360", platform::RotateMode::FastBeyond360)
      .Value("WorldAxisAdd", platform::RotateMode::WorldAxisAdd)
      .Value("LocalAxisAdd", platform::RotateMode::LocalAxisAdd);
  Enum<platform::AxisConstraint>("Engine.Tweening.AxisConstraint")
      .Value("None", platform::AxisConstraint::None)
      .Value("X", platform::AxisConstraint::X)
      .Value("Y", platform::AxisConstraint::Y)
      .Value("Z", platform::AxisConstraint::Z)
      .Value("W", platform::AxisConstraint::W);
  Enum<platform::PathType>("Engine.Tweening.PathType")
      .Value("Linear", platform::PathType::Linear)
      .Value("CatmullRom", platform::PathType::CatmullRom);
  Enum<platform::PathMode>("Engine.Tweening.PathMode")
      .Value("Ignore", platform::PathMode::Ignore)
      .Value("Full3D", platform::PathMode::Full3D)
      .Value("TopDown2D", platform::PathMode::TopDown2D)
      .Value("Sidescroller2D", platform::PathMode::Sidescroller2D);
  Value<platform::ColorPair>("Engine.Tweening.ColorPair")
      .Factory([](platform::Color a, platform::Color b) { return platform::ColorPair{a, b}; })
      .Field("a", &platform::ColorPair::a)
      .Field("b", &platform::ColorPair::b);

  using platform::Light;
  using platform::LineRenderer;
  using platform::MaterialPropertyBlock;
  using platform::TrailRenderer;
  Class<Light>("Engine.Light")
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("shadowStrength", &Light::shadowStrength)
      .Field("range", &Light::range);
  Class<LineRenderer>("Engine.LineRenderer")
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount)
      .Method("SetPosition", &LineRenderer::SetPosition)
      .Method("GetPosition", &LineRenderer::GetPosition)
      .Method("SetPositions", &LineRenderer::SetPositions)
      .Method("GetPositions", &LineRenderer::GetPositions);
  Class<TrailRenderer>("Engine.TrailRenderer")
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("emitting", &TrailRenderer::emitting)
      .Method("Clear", &TrailRenderer::Clear);
  Class<MaterialPropertyBlock>("Engine.MaterialPropertyBlock")
      .Constructor<>()
      .Method("HasProperty", &MaterialPropertyBlock::HasProperty)
      .Method("HasFloat", &MaterialPropertyBlock::HasFloat)
      .Method("GetFloat", &MaterialPropertyBlock::GetFloat)
      .Method("SetFloat", &MaterialPropertyBlock::SetFloat)
      .Method("GetColor", &MaterialPropertyBlock::GetColor)
      .Method("SetColor", &MaterialPropertyBlock::SetColor)
      .Method("GetVector", &MaterialPropertyBlock::GetVector)
      .Method("SetVector", &MaterialPropertyBlock::SetVector)
      .Property("isEmpty", &MaterialPropertyBlock::isEmpty)
      .Method("Clear", &MaterialPropertyBlock::Clear);
  Class<platform::Tweens>("Engine.Tweening.Tweens").Static("SetShakeSeed", &platform::SetShakeSeed);

  Class<platform::Camera>("Engine.Camera")
      .Method("DOAspect", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&platform::DOAspect))
      .Method("DOFarClipPlane", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&platform::DOFarClipPlane))
      .Method("DOFieldOfView", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&platform::DOFieldOfView))
      .Method("DONearClipPlane", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&platform::DONearClipPlane))
      .Method("DOOrthoSize", static_cast<FloatTween (*)(const std::shared_ptr<platform::Camera>&, float, float)>(&platform::DOOrthoSize))
      .Method("DOColor", static_cast<ColorTween (*)(const std::shared_ptr<platform::Camera>&, platform::Color, float)>(&platform::DOColor))
      .Method("DOPixelRect", static_cast<RectTween (*)(const std::shared_ptr<platform::Camera>&, platform::Rect, float)>(&platform::DOPixelRect))
      .Method("DORect", static_cast<RectTween (*)(const std::shared_ptr<platform::Camera>&, platform::Rect, float)>(&platform::DORect))
      .Method("DOShakePosition", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Camera>&, float, platform::Vector3, int, float, bool)>(&platform::DOShakePosition), Defaults(10, 90.0f, true))
      .Method("DOShakePosition", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Camera>&, float, float, int, float, bool)>(&platform::DOShakePosition), Defaults(3.0f, 10, 90.0f, true))
      .Method("DOShakeRotation", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Camera>&, float, platform::Vector3, int, float, bool)>(&platform::DOShakeRotation), Defaults(10, 90.0f, true))
      .Method("DOShakeRotation", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Camera>&, float, float, int, float, bool)>(&platform::DOShakeRotation), Defaults(90.0f, 10, 90.0f, true));
  Class<platform::Light>("Engine.Light")
      .Method("DOColor", static_cast<ColorTween (*)(const std::shared_ptr<platform::Light>&, platform::Color, float)>(&platform::DOColor))
      .Method("DOBlendableColor", static_cast<ColorTween (*)(const std::shared_ptr<platform::Light>&, platform::Color, float)>(&platform::DOBlendableColor))
      .Method("DOIntensity", static_cast<FloatTween (*)(const std::shared_ptr<platform::Light>&, float, float)>(&platform::DOIntensity))
      .Method("DOShadowStrength", static_cast<FloatTween (*)(const std::shared_ptr<platform::Light>&, float, float)>(&platform::DOShadowStrength));
  Class<platform::LineRenderer>("Engine.LineRenderer")
      .Method("DOColor", static_cast<std::shared_ptr<platform::Tweener<platform::ColorPair>> (*)(const std::shared_ptr<platform::LineRenderer>&, const platform::ColorPair&, const platform::ColorPair&, float)>(&platform::DOColor));
  Class<platform::TrailRenderer>("Engine.TrailRenderer")
      .Method("DOResize", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::TrailRenderer>&, float, float, float)>(&platform::DOResize))
      .Method("DOTime", static_cast<FloatTween (*)(const std::shared_ptr<platform::TrailRenderer>&, float, float)>(&platform::DOTime));
  Class<platform::Material>("Engine.Material")
      .Method("DOColor", static_cast<ColorTween (*)(const std::shared_ptr<platform::Material>&, platform::Color, float)>(&platform::DOColor))
      .Method("DOColor", static_cast<ColorTween (*)(const std::shared_ptr<platform::Material>&, platform::Color, const std::string&, float)>(&platform::DOColor))
      .Method("DOColor", static_cast<ColorTween (*)(const std::shared_ptr<platform::Material>&, platform::Color, int, float)>(&platform::DOColor))
      .Method("DOBlendableColor", static_cast<ColorTween (*)(const std::shared_ptr<platform::Material>&, platform::Color, float)>(&platform::DOBlendableColor))
      .Method("DOBlendableColor", static_cast<ColorTween (*)(const std::shared_ptr<platform::Material>&, platform::Color, const std::string&, float)>(&platform::DOBlendableColor))
      .Method("DOBlendableColor", static_cast<ColorTween (*)(const std::shared_ptr<platform::Material>&, platform::Color, int, float)>(&platform::DOBlendableColor))
      .Method("DOFade", static_cast<FloatTween (*)(const std::shared_ptr<platform::Material>&, float, float)>(&platform::DOFade))
      .Method("DOFade", static_cast<FloatTween (*)(const std::shared_ptr<platform::Material>&, float, const std::string&, float)>(&platform::DOFade))
      .Method("DOFade", static_cast<FloatTween (*)(const std::shared_ptr<platform::Material>&, float, int, float)>(&platform::DOFade))
      .Method("DOFloat", static_cast<FloatTween (*)(const std::shared_ptr<platform::Material>&, float, const std::string&, float)>(&platform::DOFloat))
      .Method("DOFloat", static_cast<FloatTween (*)(const std::shared_ptr<platform::Material>&, float, int, float)>(&platform::DOFloat))
      .Method("DOOffset", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::Material>&, platform::Vector2, float)>(&platform::DOOffset))
      .Method("DOOffset", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::Material>&, platform::Vector2, const std::string&, float)>(&platform::DOOffset))
      .Method("DOTiling", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::Material>&, platform::Vector2, float)>(&platform::DOTiling))
      .Method("DOTiling", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::Material>&, platform::Vector2, const std::string&, float)>(&platform::DOTiling))
      .Method("DOVector", static_cast<Vector4Tween (*)(const std::shared_ptr<platform::Material>&, platform::Vector4, const std::string&, float)>(&platform::DOVector))
      .Method("DOVector", static_cast<Vector4Tween (*)(const std::shared_ptr<platform::Material>&, platform::Vector4, int, float)>(&platform::DOVector));
  Class<platform::Transform>("Engine.Transform")
      .Method("DOMove", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, bool)>(&platform::DOMove), Defaults(false))
      .Method("DOMoveX", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&platform::DOMoveX), Defaults(false))
      .Method("DOMoveY", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&platform::DOMoveY), Defaults(false))
      .Method("DOMoveZ", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&platform::DOMoveZ), Defaults(false))
      .Method("DOLocalMove", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, bool)>(&platform::DOLocalMove), Defaults(false))
      .Method("DOLocalMoveX", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&platform::DOLocalMoveX), Defaults(false))
      .Method("DOLocalMoveY", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&platform::DOLocalMoveY), Defaults(false))
      .Method("DOLocalMoveZ", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float, bool)>(&platform::DOLocalMoveZ), Defaults(false))
      .Method("DORotate", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::RotateMode)>(&platform::DORotate), Defaults(platform::RotateMode::Fast))
      .Method("DOLocalRotate", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::RotateMode)>(&platform::DOLocalRotate), Defaults(platform::RotateMode::Fast))
      .Method("DORotateQuaternion", static_cast<QuaternionTween (*)(const std::shared_ptr<platform::Transform>&, platform::Quaternion, float)>(&platform::DORotateQuaternion))
      .Method("DOLocalRotateQuaternion", static_cast<QuaternionTween (*)(const std::shared_ptr<platform::Transform>&, platform::Quaternion, float)>(&platform::DOLocalRotateQuaternion))
      .Method("DOScale", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float)>(&platform::DOScale))
      .Method("DOScale", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, float)>(&platform::DOScale))
      .Method("DOScaleX", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float)>(&platform::DOScaleX))
      .Method("DOScaleY", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float)>(&platform::DOScaleY))
      .Method("DOScaleZ", static_cast<FloatTween (*)(const std::shared_ptr<platform::Transform>&, float, float)>(&platform::DOScaleZ))
      .Method("DOLookAt", static_cast<QuaternionTween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::AxisConstraint, platform::Vector3)>(&platform::DOLookAt), Defaults(platform::AxisConstraint::None, platform::Vector3(0, 1, 0)))
      .Method("DODynamicLookAt", static_cast<QuaternionTween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::AxisConstraint, platform::Vector3)>(&platform::DODynamicLookAt), Defaults(platform::AxisConstraint::None, platform::Vector3(0, 1, 0)))
      .Method("DOPunchPosition", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float, bool)>(&platform::DOPunchPosition), Defaults(10, 1.0f, false))
      .Method("DOPunchScale", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float)>(&platform::DOPunchScale), Defaults(10, 1.0f))
      .Method("DOPunchRotation", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float)>(&platform::DOPunchRotation), Defaults(10, 1.0f))
      .Method("DOBlendablePunchRotation", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float)>(&platform::DOBlendablePunchRotation), Defaults(10, 1.0f))
      .Method("DOShakePosition", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, platform::Vector3, int, float, bool, bool)>(&platform::DOShakePosition), Defaults(10, 90.0f, false, true))
      .Method("DOShakePosition", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, float, int, float, bool, bool)>(&platform::DOShakePosition), Defaults(1.0f, 10, 90.0f, false, true))
      .Method("DOShakeRotation", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, platform::Vector3, int, float, bool)>(&platform::DOShakeRotation), Defaults(10, 90.0f, true))
      .Method("DOShakeRotation", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, float, int, float, bool)>(&platform::DOShakeRotation), Defaults(90.0f, 10, 90.0f, true))
      .Method("DOShakeScale", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, platform::Vector3, int, float, bool)>(&platform::DOShakeScale), Defaults(10, 90.0f, true))
      .Method("DOShakeScale", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, float, float, int, float, bool)>(&platform::DOShakeScale), Defaults(1.0f, 10, 90.0f, true))
      .Method("DOJump", static_cast<SequenceTween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float, bool)>(&platform::DOJump), Defaults(false))
      .Method("DOLocalJump", static_cast<SequenceTween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, int, float, bool)>(&platform::DOLocalJump), Defaults(false))
      .Method("DOPath", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, const std::vector<platform::Vector3>&, float, platform::PathType, platform::PathMode, int)>(&platform::DOPath), Defaults(platform::PathType::Linear, platform::PathMode::Full3D, 10))
      .Method("DOLocalPath", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, const std::vector<platform::Vector3>&, float, platform::PathType, platform::PathMode, int)>(&platform::DOLocalPath), Defaults(platform::PathType::Linear, platform::PathMode::Full3D, 10))
      .Method("DOBlendableMoveBy", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, bool)>(&platform::DOBlendableMoveBy), Defaults(false))
      .Method("DOBlendableLocalMoveBy", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, bool)>(&platform::DOBlendableLocalMoveBy), Defaults(false))
      .Method("DOBlendableRotateBy", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::RotateMode)>(&platform::DOBlendableRotateBy), Defaults(platform::RotateMode::Fast))
      .Method("DOBlendableLocalRotateBy", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float, platform::RotateMode)>(&platform::DOBlendableLocalRotateBy), Defaults(platform::RotateMode::Fast))
      .Method("DOBlendableScaleBy", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::Transform>&, platform::Vector3, float)>(&platform::DOBlendableScaleBy));
  Class<platform::Tween>("Engine.Tweening.Tween")
      .Method("DOTimeScale", static_cast<FloatTween (*)(const std::shared_ptr<platform::Tween>&, float, float)>(&platform::DOTimeScale));
}
