#pragma once
// The tweening library's shortcut tweens on engine objects: each starts a
// tween of one member of its target, with the target set, so that killing
// by target finds it. Defaults (see Tween.h): ease OutQuad, one loop,
// auto-kill, scaled time; shakes and paths run Linear, punches OutQuad.
// Jumps return sequences. A null target is an argument error (logged, null
// result), never a dereference. The UI toolkit's shortcuts sit beside the
// toolkit (platform/ui/UITweenShortcuts.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Renderers.h"
#include "platform/Tween.h"

namespace platform {

class Camera;
class Light;
class LineRenderer;
class Material;
class MaterialPropertyBlock;
class TrailRenderer;
class Transform;

template <>
struct TweenValue<ColorPair> {
  static ColorPair Lerp(const ColorPair& x, const ColorPair& y, float t) {
    return {TweenValue<Color>::Lerp(x.a, y.a, t), TweenValue<Color>::Lerp(x.b, y.b, t)};
  }
  static ColorPair Add(const ColorPair& x, const ColorPair& y) {
    return {TweenValue<Color>::Add(x.a, y.a), TweenValue<Color>::Add(x.b, y.b)};
  }
  static ColorPair Scale(const ColorPair& x, float k) {
    return {TweenValue<Color>::Scale(x.a, k), TweenValue<Color>::Scale(x.b, k)};
  }
  static float Distance(const ColorPair& x, const ColorPair& y) {
    return TweenValue<Color>::Distance(x.a, y.a) + TweenValue<Color>::Distance(x.b, y.b);
  }
};

enum class RotateMode { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };
enum class AxisConstraint { None = 0, X = 2, Y = 4, Z = 8, W = 16 };
enum class PathType { Linear = 0, CatmullRom = 1 };
enum class PathMode { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };

using FloatTween = std::shared_ptr<Tweener<float>>;
using Vector2Tween = std::shared_ptr<Tweener<Vector2>>;
using Vector3Tween = std::shared_ptr<Tweener<Vector3>>;
using Vector4Tween = std::shared_ptr<Tweener<Vector4>>;
using ColorTween = std::shared_ptr<Tweener<Color>>;
using QuaternionTween = std::shared_ptr<Tweener<Quaternion>>;
using RectTween = std::shared_ptr<Tweener<Rect>>;
using SequenceTween = std::shared_ptr<Sequence>;

namespace tweenpaths {
// Offsets of a shake: about vibrato x duration segments, each to a random
// offset within the strength per axis (its direction turned by up to
// `randomness` degrees from the last), fading to 0 with fadeOut, the last
// back to 0. `flat` keeps z at 0 (2D shakes).
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                                  bool flat);
// The point at progress t of a polyline through `points` (by length).
Vector3 AlongPolyline(const std::vector<Vector3>& points, float t);
// A punch's offset at progress t: `vibrato` swings decaying to 0, the
// backward swings scaled by elasticity (0..1).
Vector3 PunchOffset(Vector3 punch, float t, int vibrato, float elasticity);
// The points of a path of this type with `resolution` samples per segment.
std::vector<Vector3> PathPoints(const std::vector<Vector3>& waypoints, PathType type, int resolution);
}  // namespace tweenpaths

// Seeds the random source of shakes (tests pin it).
void SetShakeSeed(std::uint32_t seed);
// Logs the shortcut's null-target error; true when the target is null.
bool TweenTargetMissing(const void* target, const char* shortcut);

// ---- camera ----
FloatTween DOAspect(const std::shared_ptr<Camera>& c, float endValue, float duration);
FloatTween DOFarClipPlane(const std::shared_ptr<Camera>& c, float endValue, float duration);
FloatTween DOFieldOfView(const std::shared_ptr<Camera>& c, float endValue, float duration);
FloatTween DONearClipPlane(const std::shared_ptr<Camera>& c, float endValue, float duration);
FloatTween DOOrthoSize(const std::shared_ptr<Camera>& c, float endValue, float duration);
ColorTween DOColor(const std::shared_ptr<Camera>& c, Color endValue, float duration);
RectTween DOPixelRect(const std::shared_ptr<Camera>& c, Rect endValue, float duration);
RectTween DORect(const std::shared_ptr<Camera>& c, Rect endValue, float duration);
Vector3Tween DOShakePosition(const std::shared_ptr<Camera>& c, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
Vector3Tween DOShakePosition(const std::shared_ptr<Camera>& c, float duration, float strength = 3, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
Vector3Tween DOShakeRotation(const std::shared_ptr<Camera>& c, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
Vector3Tween DOShakeRotation(const std::shared_ptr<Camera>& c, float duration, float strength = 90, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);

// ---- light ----
ColorTween DOColor(const std::shared_ptr<Light>& l, Color endValue, float duration);
ColorTween DOBlendableColor(const std::shared_ptr<Light>& l, Color endValue, float duration);
FloatTween DOIntensity(const std::shared_ptr<Light>& l, float endValue, float duration);
FloatTween DOShadowStrength(const std::shared_ptr<Light>& l, float endValue, float duration);

// ---- line and trail renderers ----
std::shared_ptr<Tweener<ColorPair>> DOColor(const std::shared_ptr<LineRenderer>& r, const ColorPair& startValue,
                                            const ColorPair& endValue, float duration);
Vector2Tween DOResize(const std::shared_ptr<TrailRenderer>& r, float toStartWidth, float toEndWidth, float duration);
FloatTween DOTime(const std::shared_ptr<TrailRenderer>& r, float endValue, float duration);

// ---- material (property "_Color" unless named) ----
ColorTween DOColor(const std::shared_ptr<Material>& m, Color endValue, float duration);
ColorTween DOColor(const std::shared_ptr<Material>& m, Color endValue, const std::string& property, float duration);
ColorTween DOBlendableColor(const std::shared_ptr<Material>& m, Color endValue, float duration);
ColorTween DOBlendableColor(const std::shared_ptr<Material>& m, Color endValue, const std::string& property,
                            float duration);
FloatTween DOFade(const std::shared_ptr<Material>& m, float endValue, float duration);
FloatTween DOFade(const std::shared_ptr<Material>& m, float endValue, const std::string& property, float duration);
FloatTween DOFloat(const std::shared_ptr<Material>& m, float endValue, const std::string& property, float duration);
Vector2Tween DOOffset(const std::shared_ptr<Material>& m, Vector2 endValue, float duration);
Vector2Tween DOOffset(const std::shared_ptr<Material>& m, Vector2 endValue, const std::string& property,
                      float duration);
Vector2Tween DOTiling(const std::shared_ptr<Material>& m, Vector2 endValue, float duration);
Vector2Tween DOTiling(const std::shared_ptr<Material>& m, Vector2 endValue, const std::string& property,
                      float duration);
Vector4Tween DOVector(const std::shared_ptr<Material>& m, Vector4 endValue, const std::string& property,
                      float duration);
// A property id is the property's name id of Shader::PropertyToID.
ColorTween DOColor(const std::shared_ptr<Material>& m, Color endValue, int propertyId, float duration);
FloatTween DOFade(const std::shared_ptr<Material>& m, float endValue, int propertyId, float duration);
FloatTween DOFloat(const std::shared_ptr<Material>& m, float endValue, int propertyId, float duration);
Vector4Tween DOVector(const std::shared_ptr<Material>& m, Vector4 endValue, int propertyId, float duration);
ColorTween DOBlendableColor(const std::shared_ptr<Material>& m, Color endValue, int propertyId, float duration);

// ---- material property block ----
// The block's float `property`; null (and the library's missing-property
// warning) when the block lacks it.
FloatTween DOFloat(const std::shared_ptr<MaterialPropertyBlock>& b, float endValue, const std::string& property,
                   float duration);

// ---- transform ----
Vector3Tween DOMove(const std::shared_ptr<Transform>& t, Vector3 endValue, float duration, bool snapping = false);
FloatTween DOMoveX(const std::shared_ptr<Transform>& t, float endValue, float duration, bool snapping = false);
FloatTween DOMoveY(const std::shared_ptr<Transform>& t, float endValue, float duration, bool snapping = false);
FloatTween DOMoveZ(const std::shared_ptr<Transform>& t, float endValue, float duration, bool snapping = false);
Vector3Tween DOLocalMove(const std::shared_ptr<Transform>& t, Vector3 endValue, float duration, bool snapping = false);
FloatTween DOLocalMoveX(const std::shared_ptr<Transform>& t, float endValue, float duration, bool snapping = false);
FloatTween DOLocalMoveY(const std::shared_ptr<Transform>& t, float endValue, float duration, bool snapping = false);
FloatTween DOLocalMoveZ(const std::shared_ptr<Transform>& t, float endValue, float duration, bool snapping = false);
Vector3Tween DORotate(const std::shared_ptr<Transform>& t, Vector3 endValue, float duration,
                      RotateMode mode = RotateMode::Fast);
Vector3Tween DOLocalRotate(const std::shared_ptr<Transform>& t, Vector3 endValue, float duration,
                           RotateMode mode = RotateMode::Fast);
QuaternionTween DORotateQuaternion(const std::shared_ptr<Transform>& t, Quaternion endValue, float duration);
QuaternionTween DOLocalRotateQuaternion(const std::shared_ptr<Transform>& t, Quaternion endValue, float duration);
Vector3Tween DOScale(const std::shared_ptr<Transform>& t, Vector3 endValue, float duration);
Vector3Tween DOScale(const std::shared_ptr<Transform>& t, float endValue, float duration);
FloatTween DOScaleX(const std::shared_ptr<Transform>& t, float endValue, float duration);
FloatTween DOScaleY(const std::shared_ptr<Transform>& t, float endValue, float duration);
FloatTween DOScaleZ(const std::shared_ptr<Transform>& t, float endValue, float duration);
QuaternionTween DOLookAt(const std::shared_ptr<Transform>& t, Vector3 towards, float duration,
                         AxisConstraint axisConstraint = AxisConstraint::None, Vector3 up = Vector3(0, 1, 0));
QuaternionTween DODynamicLookAt(const std::shared_ptr<Transform>& t, Vector3 towards, float duration,
                                AxisConstraint axisConstraint = AxisConstraint::None, Vector3 up = Vector3(0, 1, 0));
Vector3Tween DOPunchPosition(const std::shared_ptr<Transform>& t, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1, bool snapping = false);
Vector3Tween DOPunchScale(const std::shared_ptr<Transform>& t, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
Vector3Tween DOPunchRotation(const std::shared_ptr<Transform>& t, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);
Vector3Tween DOBlendablePunchRotation(const std::shared_ptr<Transform>& t, Vector3 punch, float duration,
                                      int vibrato = 10, float elasticity = 1);
Vector3Tween DOShakePosition(const std::shared_ptr<Transform>& t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
Vector3Tween DOShakePosition(const std::shared_ptr<Transform>& t, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
Vector3Tween DOShakeRotation(const std::shared_ptr<Transform>& t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
Vector3Tween DOShakeRotation(const std::shared_ptr<Transform>& t, float duration, float strength = 90, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
Vector3Tween DOShakeScale(const std::shared_ptr<Transform>& t, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
Vector3Tween DOShakeScale(const std::shared_ptr<Transform>& t, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
SequenceTween DOJump(const std::shared_ptr<Transform>& t, Vector3 endValue, float jumpPower, int numJumps,
                     float duration, bool snapping = false);
SequenceTween DOLocalJump(const std::shared_ptr<Transform>& t, Vector3 endValue, float jumpPower, int numJumps,
                          float duration, bool snapping = false);
Vector3Tween DOPath(const std::shared_ptr<Transform>& t, const std::vector<Vector3>& path, float duration,
                    PathType pathType = PathType::Linear, PathMode pathMode = PathMode::Full3D, int resolution = 10);
Vector3Tween DOLocalPath(const std::shared_ptr<Transform>& t, const std::vector<Vector3>& path, float duration,
                         PathType pathType = PathType::Linear, PathMode pathMode = PathMode::Full3D,
                         int resolution = 10);
Vector3Tween DOBlendableMoveBy(const std::shared_ptr<Transform>& t, Vector3 byValue, float duration,
                               bool snapping = false);
Vector3Tween DOBlendableLocalMoveBy(const std::shared_ptr<Transform>& t, Vector3 byValue, float duration,
                                    bool snapping = false);
Vector3Tween DOBlendableRotateBy(const std::shared_ptr<Transform>& t, Vector3 byValue, float duration,
                                 RotateMode mode = RotateMode::Fast);
Vector3Tween DOBlendableLocalRotateBy(const std::shared_ptr<Transform>& t, Vector3 byValue, float duration,
                                      RotateMode mode = RotateMode::Fast);
Vector3Tween DOBlendableScaleBy(const std::shared_ptr<Transform>& t, Vector3 byValue, float duration);

// ---- tween ----
FloatTween DOTimeScale(const std::shared_ptr<Tween>& t, float endValue, float duration);

}  // namespace platform
