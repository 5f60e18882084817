/*
 * Builds tweens for cameras, lights, line and trail renderers, materials, property blocks,
 * transforms and other tweens. A shortcut first checks its target for null, then hands a getter, a
 * setter and an end value to Tweens::Member through Make, or an amount to add to Tweens::Additive
 * for the blendable kinds. Shakes, punches, jumps and waypoint paths replace straight
 * interpolation with a SetPath function, and the curve maths for shakes, punches and waypoints
 * sits in tweenpaths. Failed checks are logged and give a null tween, except for jumps, which give
 * an empty sequence. Shakes share one random generator, so the order in which they are created
 * affects their shape.
 */
#include "platform/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/Camera.h"
#include "platform/EngineMath.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Renderers.h"
#include "platform/Screen.h"
#include "platform/Shader.h"
#include "platform/Transform.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// The generator is built on first use from a fixed seed, so the same shakes created in the same
// order get the same offsets in every run until SetShakeSeed is called. It has no lock, so shakes
// must not be created from two threads at once.
std::mt19937& ShakeRandom() {
  static std::mt19937 rng(0x51a4e);
  return rng;
}

// The distribution is built anew for each draw, so the shared generator holds the only state. The
// lower bound must not exceed the upper one, which means a randomness passed as plus and minus
// bounds has to be zero or more.
float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(ShakeRandom()); }

// A true result means the error has already been logged, so callers just return. The check has to
// come before the target is dereferenced.
bool Missing(const void* target, const char* member) { return TweenTargetMissing(target, member); }

// V is named at each call while the other types are deduced, so shortcuts can pass plain lambdas
// and an end value that converts to V.
template <class V, class T, class G, class S>
std::shared_ptr<Tweener<V>> Make(const std::shared_ptr<T>& target, G get, S set, V end, float duration) {
  return Tweens::Member<V>(target, get, set, end, duration);
}

// Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3. These two overloads are what
// Snap chooses between, so another value type needs its own Round before it can be snapped.
Vector3 Round(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
float Round(float v) { return std::round(v); }

template <class V>
void Snap(const std::shared_ptr<Tweener<V>>& t, bool snapping) {
  // Without snapping no function is installed, and the tween's values stay fractional.
  if (snapping) t->SetSnap([](const V& v) { return Round(v); });
}

// A shake: the eased progress walks the offsets' polyline from the start.
Vector3Tween ShakeTween(Vector3Tween t, std::vector<Vector3> offsets) {
  // Linear easing makes time map evenly to distance along the polyline. Another ease would bunch
  // the swings towards one end of the run.
  t->SetEase(Ease::Linear);
  // The third argument, the end value, is ignored, which is why callers pass a zero vector for it.
  // The offsets begin and end at zero, so the target comes back to its start value.
  t->SetPath([offsets = std::move(offsets)](float eased, const Vector3& start, const Vector3&) {
    return start + tweenpaths::AlongPolyline(offsets, eased);
  });
  return t;
}

Vector3Tween Punch(Vector3Tween t, Vector3 punch, int vibrato, float elasticity) {
  // Everything is captured by value because the function outlives this call. As with shakes the
  // end value plays no part: the offset is zero at both ends, so the target finishes where it
  // began.
  t->SetPath([=](float eased, const Vector3& start, const Vector3&) {
    return start + tweenpaths::PunchOffset(punch, eased, vibrato, elasticity);
  });
  return t;
}

// Clearing one component of the direction keeps the turn level on that axis. With Y constrained,
// an object at the origin looking at (3, 4, 0) uses the direction (3, 0, 0) and does not tilt
// upwards.
Quaternion LookRotationConstrained(const Transform& t, Vector3 towards, AxisConstraint axis, Vector3 up) {
  Vector3 dir = towards - t.position();
  switch (axis) {
    case AxisConstraint::X: dir.x = 0; break;
    case AxisConstraint::Y: dir.y = 0; break;
    case AxisConstraint::Z: dir.z = 0; break;
    default: break;
  }
  // A direction of almost no length cannot be normalized without dividing by nearly zero. This
  // happens when the object stands on the point, or differs from it only along the constrained
  // axis, and the present rotation is then kept.
  if (glm::length(dir) < 1e-6f) return t.rotation();
  return EngineMath::LookRotation(glm::normalize(dir), up);
}

SequenceTween Jump(const std::shared_ptr<Transform>& t, Vector3 end, float power, int jumps, float duration,
                   bool snapping, bool local) {
  // The sequence is created before the null check so that a missing target still yields a usable,
  // empty sequence instead of a null pointer.
  auto seq = Tweens::NewSequence();
  if (Missing(t.get(), local ? "DOLocalJump" : "DOJump")) return seq;
  // With zero jumps the hop phase below would stay at 0 and the object would slide along the
  // straight line.
  jumps = std::max(jumps, 1);
  auto get = [local](Transform& x) { return local ? x.localPosition() : x.position(); };
  auto set = [local](Transform& x, const Vector3& v) { local ? x.SetLocalPosition(v) : x.SetPosition(v); };
  auto move = Make<Vector3>(t, get, set, end, duration);
  move->SetEase(Ease::Linear);
  move->SetPath([power, jumps](float eased, const Vector3& start, const Vector3& stop) {
    // Returning the stop value itself lands exactly on the goal, with no rounding left over from
    // the interpolation.
    if (eased >= 1) return stop;
    // The whole part of f counts finished hops and the fraction is the phase within the current
    // one. With 2 jumps, progress 0.25 gives f 0.5 and the top of the first hop, while progress
    // 0.5 gives f 1 and a landing at the midpoint.
    const float f = eased * static_cast<float>(jumps);
    const float hop = f - std::floor(f);
    Vector3 p = start + (stop - start) * eased;
    // The product hop * (1 - hop) peaks at 0.25, so the factor 4 makes the top of each hop exactly
    // power above the straight line. The height is added to y in the chosen space, local or world.
    p.y += power * 4 * hop * (1 - hop);
    return p;
  });
  Snap(move, snapping);
  seq->Append(move);
  seq->SetTarget(t);
  return seq;
}

Vector3Tween PathTween(const std::shared_ptr<Transform>& t, const std::vector<Vector3>& waypoints, float duration,
                       PathType type, PathMode mode, int resolution, bool local) {
  if (Missing(t.get(), local ? "DOLocalPath" : "DOPath")) return nullptr;
  // The last waypoint is read below as the end value, and calling back() on an empty vector is
  // undefined.
  if (waypoints.empty()) {
    Debug::LogError("Tween shortcut DOPath: a path needs at least one point");
    return nullptr;
  }
  auto get = [local](Transform& x) { return local ? x.localPosition() : x.position(); };
  auto set = [local](Transform& x, const Vector3& v) { local ? x.SetLocalPosition(v) : x.SetPosition(v); };
  auto tw = Make<Vector3>(t, get, set, waypoints.back(), duration);
  tw->SetEase(Ease::Linear);
  // The waypoints are copied into the function, and the point list is built on each evaluation
  // because the start value arrives only there. The start becomes the first point, so a single
  // waypoint is enough for a path.
  tw->SetPath([waypoints, type, mode, resolution](float eased, const Vector3& start, const Vector3&) {
    std::vector<Vector3> pts{start};
    pts.insert(pts.end(), waypoints.begin(), waypoints.end());
    Vector3 p = tweenpaths::AlongPolyline(tweenpaths::PathPoints(pts, type, resolution), eased);
    // The fixed axis is restored after the walk, so waypoint differences on that axis do not move
    // the object but still count towards the segment lengths, and so towards the pace.
    if (mode == PathMode::TopDown2D) p.y = start.y;
    if (mode == PathMode::Sidescroller2D) p.z = start.z;
    return p;
  });
  return tw;
}

}  // namespace

// Offsets are drawn when a shake is created, so reseeding changes later shakes and leaves existing
// ones as they are. Calling this with the same seed before the same series of shakes repeats them.
void SetShakeSeed(std::uint32_t seed) { ShakeRandom().seed(seed); }

// Returns true for a null target after logging the shortcut's name, and does not throw.
bool TweenTargetMissing(const void* target, const char* shortcut) {
  if (target) return false;
  Debug::LogError(std::string("Tween shortcut ") + shortcut + ": the target is null");
  return true;
}

namespace tweenpaths {

// Builds a polyline that leaves zero, swings from side to side and returns to zero. Each strength
// component must be zero or more, because the clamp below uses minus strength as its lower bound.
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                                  bool flat) {
  // Vibrato is a rate per unit of duration: 10 over a duration of 0.5 gives 5 segments, hence 4
  // swings between the two zero points. The minimum of 2 guarantees one swing even for a very
  // short shake.
  const int segments = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  std::vector<Vector3> out{Vector3(0)};
  float angle = Uniform(0, 360);
  for (int i = 0; i < segments - 1; ++i) {
    // The fade drops in equal steps but does not reach zero on the last swing. With 10 segments it
    // runs from 1 for the first swing to 0.2 for the ninth, and the closing zero point does the
    // rest.
    const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
    // Each swing turns roughly half round, give or take the randomness.
    angle += 180 + Uniform(-randomness, randomness);
    const float a = glm::radians(angle);
    // A flat shake skips the third draw, so it uses fewer random numbers per swing, and that
    // shifts what later shakes receive from the shared generator.
    Vector3 dir(std::cos(a), std::sin(a), flat ? 0.0f : Uniform(-1, 1));
    Vector3 offset = dir * strength * fade;
    offset = glm::clamp(offset, -strength, strength);
    if (flat) offset.z = 0;
    out.push_back(offset);
  }
  out.push_back(Vector3(0));
  return out;
}

// Moves at constant speed by measuring distance along the line, so long segments take longer than
// short ones. Progress outside 0 to 1 is held at the first or last point, and an empty list gives
// zero.
Vector3 AlongPolyline(const std::vector<Vector3>& points, float t) {
  if (points.empty()) return Vector3(0);
  if (points.size() == 1 || t <= 0) return points.front();
  if (t >= 1) return points.back();
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
  // A total of zero would make every segment unusable as a divisor, so progress is split evenly by
  // index instead.
  if (total <= 0) {
    // Equal time per segment when the points coincide in length.
    const float f = t * static_cast<float>(points.size() - 1);
    // The cap keeps points[i + 1] inside the list if rounding pushes f up to the last index.
    const size_t i = std::min(points.size() - 2, static_cast<size_t>(f));
    return points[i] + (points[i + 1] - points[i]) * (f - static_cast<float>(i));
  }
  // The distance still to go shrinks as whole segments are passed. With lengths 1 and 3 and t at
  // 0.5, want starts at 2, the first segment leaves 1, and the result lies a third of the way
  // along the second.
  float want = t * total;
  for (size_t i = 1; i < points.size(); ++i) {
    const float len = glm::length(points[i] - points[i - 1]);
    // The len > 0 test keeps repeated points from causing a division by zero; such a segment is
    // simply passed over.
    if (want <= len && len > 0) return points[i - 1] + (points[i] - points[i - 1]) * (want / len);
    want -= len;
  }
  // Rounding in the repeated subtraction can leave a small remainder after the last segment, and
  // the last point covers that case.
  return points.back();
}

Vector3 PunchOffset(Vector3 punch, float t, int vibrato, float elasticity) {
  // The ends are returned as exact zeros because the sine of a float multiple of pi is not quite
  // zero, and the target must not be left slightly off its start.
  if (t <= 0 || t >= 1) return Vector3(0);
  // Vibrato counts half waves over the whole run. With 10 of them, t at 0.05 is the first peak and
  // gives 0.95 of the punch, and t at 0.15 is the first swing back, giving -0.85 times the
  // elasticity.
  const float swing = std::sin(t * kPi * static_cast<float>(std::max(vibrato, 1)));
  // Elasticity scales only the backward swings: at 0 the target never passes behind its start, and
  // at 1 it swings back as strongly as the decay allows.
  const float k = swing < 0 ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
  return punch * swing * k * (1 - t);
}

// For types other than Linear, lays a Catmull-Rom curve through the waypoints, which it passes
// exactly: u at 0 gives p1 and u at 1 gives p2. Fewer than three points are returned unchanged.
std::vector<Vector3> PathPoints(const std::vector<Vector3>& w, PathType type, int resolution) {
  if (type == PathType::Linear || w.size() < 3) return w;
  resolution = std::max(resolution, 1);
  std::vector<Vector3> out{w.front()};
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    // The first and last segments lack an outer neighbour, so their own end point is used twice in
    // its place.
    const Vector3 p0 = i == 0 ? w[i] : w[i - 1];
    const Vector3 p1 = w[i], p2 = w[i + 1];
    const Vector3 p3 = i + 2 < w.size() ? w[i + 2] : w[i + 1];
    // Steps start at 1 because the point for step 0 is already in the list as the end of the
    // previous segment. Four waypoints at resolution 10 give 1 + 3 * 10 = 31 points.
    for (int s = 1; s <= resolution; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(resolution);
      const float u2 = u * u, u3 = u2 * u;
      out.push_back(0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                            (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3));
    }
  }
  return out;
}

}  // namespace tweenpaths

// ---- camera ----

#define QUOR_FLOAT_MEMBER(Fn, Type, member)                                                     \
  FloatTween Fn(const std::shared_ptr<Type>& c, float endValue, float duration) {               \
    if (Missing(c.get(), #Fn)) return nullptr;                                                  \
    return Make<float>(c, [](Type& x) { return x.member; }, [](Type& x, const float& v) { x.member = v; }, \
                       endValue, duration);                                                     \
  }

FloatTween DOAspect(const std::shared_ptr<Camera>& c, float endValue, float duration) {
  if (Missing(c.get(), "DOAspect")) return nullptr;
  // Aspect goes through an accessor pair and so is written out by hand; the macro above suits
  // members that are read and assigned directly.
  return Make<float>(c, [](Camera& x) { return x.aspect(); }, [](Camera& x, const float& v) { x.SetAspect(v); },
                     endValue, duration);
}
// Each use expands to a whole function, and #Fn turns its name into the text shown in the
// null-target error.
QUOR_FLOAT_MEMBER(DOFarClipPlane, Camera, farClipPlane)
QUOR_FLOAT_MEMBER(DOFieldOfView, Camera, fieldOfView)
QUOR_FLOAT_MEMBER(DONearClipPlane, Camera, nearClipPlane)
QUOR_FLOAT_MEMBER(DOOrthoSize, Camera, orthographicSize)

ColorTween DOColor(const std::shared_ptr<Camera>& c, Color endValue, float duration) {
  if (Missing(c.get(), "DOColor")) return nullptr;
  return Make<Color>(c, [](Camera& x) { return x.backgroundColor; },
                     [](Camera& x, const Color& v) { x.backgroundColor = v; }, endValue, duration);
}

RectTween DOPixelRect(const std::shared_ptr<Camera>& c, Rect endValue, float duration) {
  if (Missing(c.get(), "DOPixelRect")) return nullptr;
  return Make<Rect>(c, [](Camera& x) { return x.pixelRect(); },
                    [](Camera& x, const Rect& v) {
                      // The tween runs in pixels but writes the camera's normalized rect, so x at
                      // 960 on a screen 1920 wide is stored as 0.5. The screen size is read on
                      // every write, which follows a resize during the tween, and the minimum of 1
                      // avoids dividing by zero.
                      const float w = static_cast<float>(std::max(Screen::width(), 1));
                      const float h = static_cast<float>(std::max(Screen::height(), 1));
                      x.rect = Rect{v.x / w, v.y / h, v.width / w, v.height / h};
                    },
                    endValue, duration);
}

RectTween DORect(const std::shared_ptr<Camera>& c, Rect endValue, float duration) {
  if (Missing(c.get(), "DORect")) return nullptr;
  return Make<Rect>(c, [](Camera& x) { return x.rect; }, [](Camera& x, const Rect& v) { x.rect = v; }, endValue,
                    duration);
}

Vector3Tween DOShakePosition(const std::shared_ptr<Camera>& c, float duration, Vector3 strength, int vibrato,
                             float randomness, bool fadeOut) {
  if (Missing(c.get(), "DOShakePosition")) return nullptr;
  // The shake acts on the camera's transform in local space. The first false is the snapping flag,
  // which the camera version does not offer.
  auto t = DOShakePosition(c->transform(), duration, strength, vibrato, randomness, false, fadeOut);
  // The transform overload can return null, so the result is tested before the camera is set as
  // the tween's target.
  if (t) t->SetTarget(c);
  return t;
}
Vector3Tween DOShakePosition(const std::shared_ptr<Camera>& c, float duration, float strength, int vibrato,
                             float randomness, bool fadeOut) {
  return DOShakePosition(c, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Vector3Tween DOShakeRotation(const std::shared_ptr<Camera>& c, float duration, Vector3 strength, int vibrato,
                             float randomness, bool fadeOut) {
  if (Missing(c.get(), "DOShakeRotation")) return nullptr;
  auto t = DOShakeRotation(c->transform(), duration, strength, vibrato, randomness, fadeOut);
  if (t) t->SetTarget(c);
  return t;
}
Vector3Tween DOShakeRotation(const std::shared_ptr<Camera>& c, float duration, float strength, int vibrato,
                             float randomness, bool fadeOut) {
  return DOShakeRotation(c, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

// ---- light ----

ColorTween DOColor(const std::shared_ptr<Light>& l, Color endValue, float duration) {
  if (Missing(l.get(), "DOColor")) return nullptr;
  return Make<Color>(l, [](Light& x) { return x.color; }, [](Light& x, const Color& v) { x.color = v; }, endValue,
                     duration);
}

ColorTween DOBlendableColor(const std::shared_ptr<Light>& l, Color endValue, float duration) {
  if (Missing(l.get(), "DOBlendableColor")) return nullptr;
  // The end colour is turned into a difference from the light's colour at this moment: going from
  // red 0.2 to 1.0 adds 0.8. The amount is fixed here, so other changes to the colour while the
  // tween runs shift where it ends.
  const Color by = TweenValue<Color>::Add(endValue, TweenValue<Color>::Scale(l->color, -1));
  return Tweens::Additive<Color>(
      l, [](Light& x) { return x.color; }, [](Light& x, const Color& c) { x.color = c; }, by, duration);
}

QUOR_FLOAT_MEMBER(DOIntensity, Light, intensity)
QUOR_FLOAT_MEMBER(DOShadowStrength, Light, shadowStrength)

// ---- line and trail renderers ----

std::shared_ptr<Tweener<ColorPair>> DOColor(const std::shared_ptr<LineRenderer>& r, const ColorPair& startValue,
                                            const ColorPair& endValue, float duration) {
  if (Missing(r.get(), "DOColor")) return nullptr;
  auto t = Make<ColorPair>(r, [](LineRenderer& x) { return ColorPair{x.startColor, x.endColor}; },
                           [](LineRenderer& x, const ColorPair& v) {
                             x.startColor = v.a;
                             x.endColor = v.b;
                           },
                           endValue, duration);
  // The tween starts from the colours given by the caller, not from those the renderer has now.
  t->From(startValue);
  return t;
}

Vector2Tween DOResize(const std::shared_ptr<TrailRenderer>& r, float toStartWidth, float toEndWidth, float duration) {
  if (Missing(r.get(), "DOResize")) return nullptr;
  // Both widths travel in one vector, so a single tween keeps them in step.
  return Make<Vector2>(r, [](TrailRenderer& x) { return Vector2(x.startWidth, x.endWidth); },
                       [](TrailRenderer& x, const Vector2& v) {
                         x.startWidth = v.x;
                         x.endWidth = v.y;
                       },
                       Vector2(toStartWidth, toEndWidth), duration);
}

QUOR_FLOAT_MEMBER(DOTime, TrailRenderer, time)

#undef QUOR_FLOAT_MEMBER

// ---- material ----

namespace {

// Dereferences the material, so callers place it after Missing in an || test, whose short circuit
// skips it for a null target. An absent property is a warning, whereas a null target is an error.
bool HasOrWarn(const Material& m, const std::string& property) {
  if (m.HasProperty(property)) return true;
  Tweens::Warn("Material property not found: " + property);
  return false;
}

// The overloads taking an id turn it into a name and forward to the string overload, so null and
// property checks are made in one place.
std::string NameOf(int id) { return Shader::PropertyName(id); }

}  // namespace

ColorTween DOColor(const std::shared_ptr<Material>& m, Color endValue, float duration) {
  return DOColor(m, endValue, std::string("_Color"), duration);
}

ColorTween DOColor(const std::shared_ptr<Material>& m, Color endValue, const std::string& property, float duration) {
  if (Missing(m.get(), "DOColor") || !HasOrWarn(*m, property)) return nullptr;
  // The property name is copied into both functions because they are called long after the
  // caller's string may have gone.
  return Make<Color>(m, [property](Material& x) { return x.GetColor(property); },
                     [property](Material& x, const Color& v) { x.SetColor(property, v); }, endValue, duration);
}

ColorTween DOColor(const std::shared_ptr<Material>& m, Color endValue, int propertyId, float duration) {
  return DOColor(m, endValue, NameOf(propertyId), duration);
}

ColorTween DOBlendableColor(const std::shared_ptr<Material>& m, Color endValue, float duration) {
  return DOBlendableColor(m, endValue, std::string("_Color"), duration);
}

ColorTween DOBlendableColor(const std::shared_ptr<Material>& m, Color endValue, const std::string& property,
                            float duration) {
  if (Missing(m.get(), "DOBlendableColor") || !HasOrWarn(*m, property)) return nullptr;
  // Reading the current colour is allowed only after both checks above have passed. As with the
  // light, the difference is fixed at creation.
  const Color by = TweenValue<Color>::Add(endValue, TweenValue<Color>::Scale(m->GetColor(property), -1));
  return Tweens::Additive<Color>(
      m, [property](Material& x) { return x.GetColor(property); },
      [property](Material& x, const Color& c) { x.SetColor(property, c); }, by, duration);
}

ColorTween DOBlendableColor(const std::shared_ptr<Material>& m, Color endValue, int propertyId, float duration) {
  return DOBlendableColor(m, endValue, NameOf(propertyId), duration);
}

FloatTween DOFade(const std::shared_ptr<Material>& m, float endValue, float duration) {
  return DOFade(m, endValue, std::string("_Color"), duration);
}

FloatTween DOFade(const std::shared_ptr<Material>& m, float endValue, const std::string& property, float duration) {
  if (Missing(m.get(), "DOFade") || !HasOrWarn(*m, property)) return nullptr;
  return Make<float>(m, [property](Material& x) { return x.GetColor(property).a; },
                     [property](Material& x, const float& v) {
                       // The whole colour is read again on each write and only its alpha replaced,
                       // so red, green and blue changed elsewhere during the fade are kept.
                       Color c = x.GetColor(property);
                       c.a = v;
                       x.SetColor(property, c);
                     },
                     endValue, duration);
}

FloatTween DOFade(const std::shared_ptr<Material>& m, float endValue, int propertyId, float duration) {
  return DOFade(m, endValue, NameOf(propertyId), duration);
}

FloatTween DOFloat(const std::shared_ptr<Material>& m, float endValue, const std::string& property, float duration) {
  if (Missing(m.get(), "DOFloat") || !HasOrWarn(*m, property)) return nullptr;
  return Make<float>(m, [property](Material& x) { return x.GetFloat(property); },
                     [property](Material& x, const float& v) { x.SetFloat(property, v); }, endValue, duration);
}

FloatTween DOFloat(const std::shared_ptr<Material>& m, float endValue, int propertyId, float duration) {
  return DOFloat(m, endValue, NameOf(propertyId), duration);
}

Vector2Tween DOOffset(const std::shared_ptr<Material>& m, Vector2 endValue, float duration) {
  return DOOffset(m, endValue, std::string("_MainTex"), duration);
}

Vector2Tween DOOffset(const std::shared_ptr<Material>& m, Vector2 endValue, const std::string& property,
                      float duration) {
  // Only a null target is refused here; the property name goes to the texture offset calls as
  // given, and DOTiling does the same with the texture scale.
  if (Missing(m.get(), "DOOffset")) return nullptr;
  return Make<Vector2>(m, [property](Material& x) { return x.GetTextureOffset(property); },
                       [property](Material& x, const Vector2& v) { x.SetTextureOffset(property, v); }, endValue,
                       duration);
}

Vector2Tween DOTiling(const std::shared_ptr<Material>& m, Vector2 endValue, float duration) {
  return DOTiling(m, endValue, std::string("_MainTex"), duration);
}

Vector2Tween DOTiling(const std::shared_ptr<Material>& m, Vector2 endValue, const std::string& property,
                      float duration) {
  if (Missing(m.get(), "DOTiling")) return nullptr;
  return Make<Vector2>(m, [property](Material& x) { return x.GetTextureScale(property); },
                       [property](Material& x, const Vector2& v) { x.SetTextureScale(property, v); }, endValue,
                       duration);
}

Vector4Tween DOVector(const std::shared_ptr<Material>& m, Vector4 endValue, const std::string& property,
                      float duration) {
  if (Missing(m.get(), "DOVector") || !HasOrWarn(*m, property)) return nullptr;
  return Make<Vector4>(m, [property](Material& x) { return x.GetVector(property); },
                       [property](Material& x, const Vector4& v) { x.SetVector(property, v); }, endValue, duration);
}

Vector4Tween DOVector(const std::shared_ptr<Material>& m, Vector4 endValue, int propertyId, float duration) {
  return DOVector(m, endValue, NameOf(propertyId), duration);
}

// ---- material property block ----

FloatTween DOFloat(const std::shared_ptr<MaterialPropertyBlock>& b, float endValue, const std::string& property,
                   float duration) {
  if (Missing(b.get(), "DOFloat")) return nullptr;
  // HasOrWarn accepts a Material, so the same test and message are written out for the block.
  if (!b->HasProperty(property)) {
    Tweens::Warn("Material property not found: " + property);
    return nullptr;
  }
  return Make<float>(b, [property](MaterialPropertyBlock& x) { return x.GetFloat(property); },
                     [property](MaterialPropertyBlock& x, const float& v) { x.SetFloat(property, v); }, endValue,
                     duration);
}

// ---- transform ----

namespace {

// Returns a getter that carries the space choice by value, so it can be stored in a tween after
// this call has ended. SetPos is its matching setter, and both must be given the same flag.
auto Pos(bool local) {
  return [local](Transform& x) { return local ? x.localPosition() : x.position(); };
}
auto SetPos(bool local) {
  return [local](Transform& x, const Vector3& v) { local ? x.SetLocalPosition(v) : x.SetPosition(v); };
}

// The axis is an index into the vector, 0 to 2 for x, y and z, and must stay in that range. The
// name is used only for the null-target error.
FloatTween Axis(const std::shared_ptr<Transform>& t, int axis, bool local, float endValue, float duration,
                bool snapping, const char* name) {
  if (Missing(t.get(), name)) return nullptr;
  auto tw = Make<float>(t, [axis, local](Transform& x) { return Pos(local)(x)[axis]; },
                        [axis, local](Transform& x, const float& v) {
                          // The position is read afresh on each write and one component replaced,
                          // so tweens on different axes of the same transform can run together
                          // without undoing each other.
                          Vector3 p = Pos(local)(x);
                          p[axis] = v;
                          SetPos(local)(x, p);
                        },
                        endValue, duration);
  Snap(tw, snapping);
  return tw;
}

Vector3Tween Rotate(const std::shared_ptr<Transform>& t, Vector3 endValue, float duration, RotateMode mode, bool local,
                    const char* name) {
  if (Missing(t.get(), name)) return nullptr;
  auto get = [local](Transform& x) { return local ? x.localEulerAngles() : x.eulerAngles(); };
  auto set = [local](Transform& x, const Vector3& v) { local ? x.SetLocalEulerAngles(v) : x.SetEulerAngles(v); };
  auto tw = Make<Vector3>(t, get, set, endValue, duration);
  // Modes that match neither branch interpolate the raw angles, so going from 0 to 720 makes two
  // full turns.
  if (mode == RotateMode::Fast) {
    // The shortest way round: each angle moves at most 180 degrees.
    tw->SetPath([](float eased, const Vector3& start, const Vector3& end) {
      Vector3 d = end - start;
      // The remainder lies between -180 and 180. From 350 to 10 the plain difference is -340,
      // which becomes 20, so the angle ends at 370, the same orientation as 10.
      for (int i = 0; i < 3; ++i) d[i] = std::remainder(d[i], 360.0f);
      return eased >= 1 ? start + d : start + d * eased;
    });
  } else if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) {
    // In both add modes the end value is an amount on top of the starting angles; the local flag
    // decides which angles those are.
    tw->SetRelative();
  }
  return tw;
}

// Makes no null check of its own: the scale, punch and shake shortcuts that call it check first,
// so that the error carries their own name.
Vector3Tween ScaleAxisless(const std::shared_ptr<Transform>& t, Vector3 endValue, float duration) {
  return Make<Vector3>(t, [](Transform& x) { return x.localScale(); },
                       [](Transform& x, const Vector3& v) { x.SetLocalScale(v); }, endValue, duration);
}

FloatTween ScaleAxis(const std::shared_ptr<Transform>& t, int axis, float endValue, float duration, const char* name) {
  if (Missing(t.get(), name)) return nullptr;
  return Make<float>(t, [axis](Transform& x) { return x.localScale()[axis]; },
                     [axis](Transform& x, const float& v) {
                       // Reading the scale anew on each write keeps the other two components as
                       // other tweens leave them.
                       Vector3 s = x.localScale();
                       s[axis] = v;
                       x.SetLocalScale(s);
                     },
                     endValue, duration);
}

}  // namespace

Vector3Tween DOMove(const std::shared_ptr<Transform>& t, Vector3 endValue, float duration, bool snapping) {
  if (Missing(t.get(), "DOMove")) return nullptr;
  auto tw = Make<Vector3>(t, Pos(false), SetPos(false), endValue, duration);
  Snap(tw, snapping);
  return tw;
}
FloatTween DOMoveX(const std::shared_ptr<Transform>& t, float v, float d, bool s) { return Axis(t, 0, false, v, d, s, "DOMoveX"); }
FloatTween DOMoveY(const std::shared_ptr<Transform>& t, float v, float d, bool s) { return Axis(t, 1, false, v, d, s, "DOMoveY"); }
FloatTween DOMoveZ(const std::shared_ptr<Transform>& t, float v, float d, bool s) { return Axis(t, 2, false, v, d, s, "DOMoveZ"); }
Vector3Tween DOLocalMove(const std::shared_ptr<Transform>& t, Vector3 endValue, float duration, bool snapping) {
  if (Missing(t.get(), "DOLocalMove")) return nullptr;
  auto tw = Make<Vector3>(t, Pos(true), SetPos(true), endValue, duration);
  Snap(tw, snapping);
  return tw;
}
FloatTween DOLocalMoveX(const std::shared_ptr<Transform>& t, float v, float d, bool s) { return Axis(t, 0, true, v, d, s, "DOLocalMoveX"); }
FloatTween DOLocalMoveY(const std::shared_ptr<Transform>& t, float v, float d, bool s) { return Axis(t, 1, true, v, d, s, "DOLocalMoveY"); }
FloatTween DOLocalMoveZ(const std::shared_ptr<Transform>& t, float v, float d, bool s) { return Axis(t, 2, true, v, d, s, "DOLocalMoveZ"); }

Vector3Tween DORotate(const std::shared_ptr<Transform>& t, Vector3 v, float d, RotateMode m) {
  return Rotate(t, v, d, m, false, "DORotate");
}
Vector3Tween DOLocalRotate(const std::shared_ptr<Transform>& t, Vector3 v, float d, RotateMode m) {
  return Rotate(t, v, d, m, true, "DOLocalRotate");
}

// A quaternion stores an orientation and not a number of turns, so spins of more than one turn
// need the Euler form, DORotate.
QuaternionTween DORotateQuaternion(const std::shared_ptr<Transform>& t, Quaternion endValue, float duration) {
  if (Missing(t.get(), "DORotateQuaternion")) return nullptr;
  return Make<Quaternion>(t, [](Transform& x) { return x.rotation(); },
                          [](Transform& x, const Quaternion& q) { x.SetRotation(q); }, endValue, duration);
}

QuaternionTween DOLocalRotateQuaternion(const std::shared_ptr<Transform>& t, Quaternion endValue, float duration) {
  if (Missing(t.get(), "DOLocalRotateQuaternion")) return nullptr;
  return Make<Quaternion>(t, [](Transform& x) { return x.localRotation(); },
                          [](Transform& x, const Quaternion& q) { x.SetLocalRotation(q); }, endValue, duration);
}

Vector3Tween DOScale(const std::shared_ptr<Transform>& t, Vector3 endValue, float duration) {
  if (Missing(t.get(), "DOScale")) return nullptr;
  return ScaleAxisless(t, endValue, duration);
}
Vector3Tween DOScale(const std::shared_ptr<Transform>& t, float endValue, float duration) {
  return DOScale(t, Vector3(endValue), duration);
}
FloatTween DOScaleX(const std::shared_ptr<Transform>& t, float v, float d) { return ScaleAxis(t, 0, v, d, "DOScaleX"); }
FloatTween DOScaleY(const std::shared_ptr<Transform>& t, float v, float d) { return ScaleAxis(t, 1, v, d, "DOScaleY"); }
FloatTween DOScaleZ(const std::shared_ptr<Transform>& t, float v, float d) { return ScaleAxis(t, 2, v, d, "DOScaleZ"); }

QuaternionTween DOLookAt(const std::shared_ptr<Transform>& t, Vector3 towards, float duration, AxisConstraint axis,
                         Vector3 up) {
  if (Missing(t.get(), "DOLookAt")) return nullptr;
  // The goal rotation is worked out once, from where the object stands at this call. If it moves
  // during the tween, it ends up facing along the old direction; DODynamicLookAt handles that
  // case.
  return Make<Quaternion>(t, [](Transform& x) { return x.rotation(); },
                          [](Transform& x, const Quaternion& q) { x.SetRotation(q); },
                          LookRotationConstrained(*t, towards, axis, up), duration);
}

QuaternionTween DODynamicLookAt(const std::shared_ptr<Transform>& t, Vector3 towards, float duration,
                                AxisConstraint axis, Vector3 up) {
  // Checked here as well as in DOLookAt so that the error names this shortcut, and so that the
  // tween used below is not null.
  if (Missing(t.get(), "DODynamicLookAt")) return nullptr;
  auto tw = DOLookAt(t, towards, duration, axis, up);
  // The function is stored in the tween, so a weak pointer keeps it from extending the transform's
  // life. Once the transform is gone, the goal computed at creation is used.
  std::weak_ptr<Transform> weak = t;
  // The end rotation follows the object as it moves.
  tw->SetPath([weak, towards, axis, up](float eased, const Quaternion& start, const Quaternion& end) {
    auto x = weak.lock();
    const Quaternion goal = x ? LookRotationConstrained(*x, towards, axis, up) : end;
    // Each evaluation blends from the fixed start rotation to the latest goal, so the turn is
    // corrected gradually and finishes exactly on the goal. The point looked at stays fixed; only
    // the object's own movement is followed.
    return eased >= 1 ? goal : glm::slerp(start, goal, eased);
  });
  return tw;
}

Vector3Tween DOPunchPosition(const std::shared_ptr<Transform>& t, Vector3 punch, float duration, int vibrato,
                             float elasticity, bool snapping) {
  if (Missing(t.get(), "DOPunchPosition")) return nullptr;
  // The zero vector only fills the end value slot, since the punch path works from the start value
  // alone. Local position is used, so the punch rides along with a moving parent.
  auto tw = Punch(Make<Vector3>(t, Pos(true), SetPos(true), Vector3(0), duration), punch, vibrato, elasticity);
  Snap(tw, snapping);
  return tw;
}

Vector3Tween DOPunchScale(const std::shared_ptr<Transform>& t, Vector3 punch, float duration, int vibrato,
                          float elasticity) {
  if (Missing(t.get(), "DOPunchScale")) return nullptr;
  return Punch(ScaleAxisless(t, Vector3(0), duration), punch, vibrato, elasticity);
}

Vector3Tween DOPunchRotation(const std::shared_ptr<Transform>& t, Vector3 punch, float duration, int vibrato,
                             float elasticity) {
  if (Missing(t.get(), "DOPunchRotation")) return nullptr;
  return Punch(Make<Vector3>(t, [](Transform& x) { return x.localEulerAngles(); },
                             [](Transform& x, const Vector3& v) { x.SetLocalEulerAngles(v); }, Vector3(0), duration),
               punch, vibrato, elasticity);
}

Vector3Tween DOBlendablePunchRotation(const std::shared_ptr<Transform>& t, Vector3 punch, float duration, int vibrato,
                                      float elasticity) {
  if (Missing(t.get(), "DOBlendablePunchRotation")) return nullptr;
  // This form of Additive takes no getter: its function receives an amount to rotate by. The path
  // therefore returns the bare offset, where Punch returns the start value plus the offset.
  auto tw = Tweens::Additive<Vector3>(
      t, [](Transform& x, const Vector3& delta) { x.Rotate(delta, Space::World); }, Vector3(0), duration);
  tw->SetPath([=](float eased, const Vector3&, const Vector3&) {
    return tweenpaths::PunchOffset(punch, eased, vibrato, elasticity);
  });
  return tw;
}

Vector3Tween DOShakePosition(const std::shared_ptr<Transform>& t, float duration, Vector3 strength, int vibrato,
                             float randomness, bool snapping, bool fadeOut) {
  if (Missing(t.get(), "DOShakePosition")) return nullptr;
  // The offsets are drawn now, when the shake is created, and the same swings are used for its
  // whole run. The last argument turns flat off, so z shakes too.
  auto tw = ShakeTween(Make<Vector3>(t, Pos(true), SetPos(true), Vector3(0), duration),
                       tweenpaths::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut, false));
  Snap(tw, snapping);
  return tw;
}
Vector3Tween DOShakePosition(const std::shared_ptr<Transform>& t, float duration, float strength, int vibrato,
                             float randomness, bool snapping, bool fadeOut) {
  return DOShakePosition(t, duration, Vector3(strength), vibrato, randomness, snapping, fadeOut);
}

Vector3Tween DOShakeRotation(const std::shared_ptr<Transform>& t, float duration, Vector3 strength, int vibrato,
                             float randomness, bool fadeOut) {
  // Strength is in degrees here, as the offsets are added to local Euler angles.
  if (Missing(t.get(), "DOShakeRotation")) return nullptr;
  return ShakeTween(Make<Vector3>(t, [](Transform& x) { return x.localEulerAngles(); },
                                  [](Transform& x, const Vector3& v) { x.SetLocalEulerAngles(v); }, Vector3(0),
                                  duration),
                    tweenpaths::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut, false));
}
Vector3Tween DOShakeRotation(const std::shared_ptr<Transform>& t, float duration, float strength, int vibrato,
                             float randomness, bool fadeOut) {
  return DOShakeRotation(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

Vector3Tween DOShakeScale(const std::shared_ptr<Transform>& t, float duration, Vector3 strength, int vibrato,
                          float randomness, bool fadeOut) {
  if (Missing(t.get(), "DOShakeScale")) return nullptr;
  // Offsets are added to the scale and do not multiply it, so a strength of 0.5 can take a scale
  // of 1 anywhere from 0.5 to 1.5.
  return ShakeTween(ScaleAxisless(t, Vector3(0), duration),
                    tweenpaths::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut, false));
}
Vector3Tween DOShakeScale(const std::shared_ptr<Transform>& t, float duration, float strength, int vibrato,
                          float randomness, bool fadeOut) {
  return DOShakeScale(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

SequenceTween DOJump(const std::shared_ptr<Transform>& t, Vector3 e, float p, int n, float d, bool s) {
  return Jump(t, e, p, n, d, s, false);
}
SequenceTween DOLocalJump(const std::shared_ptr<Transform>& t, Vector3 e, float p, int n, float d, bool s) {
  return Jump(t, e, p, n, d, s, true);
}

Vector3Tween DOPath(const std::shared_ptr<Transform>& t, const std::vector<Vector3>& path, float duration,
                    PathType pathType, PathMode pathMode, int resolution) {
  return PathTween(t, path, duration, pathType, pathMode, resolution, false);
}
Vector3Tween DOLocalPath(const std::shared_ptr<Transform>& t, const std::vector<Vector3>& path, float duration,
                         PathType pathType, PathMode pathMode, int resolution) {
  return PathTween(t, path, duration, pathType, pathMode, resolution, true);
}

Vector3Tween DOBlendableMoveBy(const std::shared_ptr<Transform>& t, Vector3 by, float duration, bool snapping) {
  if (Missing(t.get(), "DOBlendableMoveBy")) return nullptr;
  // The second vector is a distance to travel and not a destination, so it needs no reading of the
  // current position here, unlike the blendable colours.
  auto tw = Tweens::Additive<Vector3>(t, Pos(false), SetPos(false), by, duration);
  Snap(tw, snapping);
  return tw;
}

Vector3Tween DOBlendableLocalMoveBy(const std::shared_ptr<Transform>& t, Vector3 by, float duration, bool snapping) {
  if (Missing(t.get(), "DOBlendableLocalMoveBy")) return nullptr;
  auto tw = Tweens::Additive<Vector3>(t, Pos(true), SetPos(true), by, duration);
  Snap(tw, snapping);
  return tw;
}

Vector3Tween DOBlendableRotateBy(const std::shared_ptr<Transform>& t, Vector3 by, float duration, RotateMode) {
  if (Missing(t.get(), "DOBlendableRotateBy")) return nullptr;
  // Turns about the world axes; DOBlendableLocalRotateBy differs only in using the object's own
  // axes, which matters once the object is already tilted.
  return Tweens::Additive<Vector3>(
      t, [](Transform& x, const Vector3& d) { x.Rotate(d, Space::World); }, by, duration);
}

Vector3Tween DOBlendableLocalRotateBy(const std::shared_ptr<Transform>& t, Vector3 by, float duration, RotateMode) {
  if (Missing(t.get(), "DOBlendableLocalRotateBy")) return nullptr;
  return Tweens::Additive<Vector3>(
      t, [](Transform& x, const Vector3& d) { x.Rotate(d, Space::Self); }, by, duration);
}

// The amount is added per component, so 1 on top of a scale of 2 ends at 3, not at a multiple of
// it.
Vector3Tween DOBlendableScaleBy(const std::shared_ptr<Transform>& t, Vector3 by, float duration) {
  if (Missing(t.get(), "DOBlendableScaleBy")) return nullptr;
  return Tweens::Additive<Vector3>(
      t, [](Transform& x) { return x.localScale(); }, [](Transform& x, const Vector3& v) { x.SetLocalScale(v); },
      by, duration);
}

// ---- tween ----

FloatTween DOTimeScale(const std::shared_ptr<Tween>& t, float endValue, float duration) {
  if (Missing(t.get(), "DOTimeScale")) return nullptr;
  // The target is itself a tween, and the one returned is a second, separate tween that writes
  // nothing but the first one's timeScale.
  return Make<float>(t, [](Tween& x) { return x.timeScale; }, [](Tween& x, const float& v) { x.timeScale = v; },
                     endValue, duration);
}

}  // namespace platform
