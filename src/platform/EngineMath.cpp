#include "platform/EngineMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Log.h"

namespace platform::EngineMath {

Vector3 Normalize(Vector3 v) {
  float m = glm::length(v);
  return m > kEpsilonNormal ? v / m : Vector3(0);
}

float Repeat360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative angle rounds up to exactly 360 after the addition.
  if (a >= 360.0f) a = 0;
  return a;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = Normalize(axis);
  float half = degrees * Deg2Rad * 0.5f;
  float s = std::sin(half);
  return Quaternion(std::cos(half), n.x * s, n.y * s, n.z * s);
}

Quaternion Euler(Vector3 d) {
  return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

Vector3 ToEulerAngles(const Quaternion& q) {
  const float w = q.w, x = q.x, y = q.y, z = q.z;
  float sx = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  } else {
    // Gimbal lock: roll folds into yaw.
    ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  }
  return {Repeat360(ex * Rad2Deg), Repeat360(ey * Rad2Deg), Repeat360(ez * Rad2Deg)};
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = Normalize(from), b = Normalize(to);
  if (a == Vector3(0) || b == Vector3(0)) return Quaternion(1, 0, 0, 0);
  float d = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
  if (d > 0.999999f) return Quaternion(1, 0, 0, 0);
  if (d < -0.999999f) {
    // Opposite: any perpendicular axis works; prefer up so +Z turns about Y.
    Vector3 axis = glm::cross(kUp, a);
    if (glm::length(axis) < kEpsilonNormal) axis = glm::cross(kRight, a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 axis = glm::cross(a, b);
  return AngleAxis(std::acos(d) * Rad2Deg, axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  Vector3 z = Normalize(forward);
  if (z == Vector3(0)) {
    Debug::Log("Look rotation viewing vector is zero");
    return Quaternion(1, 0, 0, 0);
  }
  Vector3 x = glm::cross(up, z);
  if (glm::length(x) < kEpsilonNormal) return FromToRotation(kForward, z);
  x = glm::normalize(x);
  Vector3 y = glm::cross(z, x);
  glm::mat3 basis(x, y, z);  // columns
  return glm::normalize(glm::quat_cast(basis));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Vector3 Rotate(const Quaternion& q, Vector3 v) { return q * v; }

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion to = b;
  float d = glm::dot(a, b);
  if (d < 0) {
    to = -b;
    d = -d;
  }
  if (d > 0.9995f) return glm::normalize(a + (to - a) * t);
  float theta = std::acos(std::min(d, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return glm::normalize(a * wa + to * wb);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s) {
  Matrix4x4 m = glm::mat4_cast(r);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vector4(t, 1);
  return m;
}

Matrix4x4 Inverse(const Matrix4x4& m) { return glm::inverse(m); }

Vector3 MultiplyPoint(const Matrix4x4& m, Vector3 p) {
  Vector4 r = m * Vector4(p, 1);
  return Vector3(r) / r.w;
}

Vector3 MultiplyVector(const Matrix4x4& m, Vector3 v) { return Vector3(m * Vector4(v, 0)); }

bool VectorEquals(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 9.9999994e-11f;
}

bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

bool ColorEquals(Color a, Color b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al < 9.9999994e-11f;
}

float Lerp(float a, float b, float t) {
  t = t < 0 ? 0.0f : (t > 1 ? 1.0f : t);
  return a + (b - a) * t;
}

}  // namespace platform::EngineMath
