#pragma once
// The engine's conventions on top of GLM: left-handed, +Y up, +Z forward,
// +X right; angles in degrees; Euler angles applied Z, then X, then Y.

#include "platform/Math.h"

namespace platform::EngineMath {

inline constexpr float Deg2Rad = 0.0174532924f;
inline constexpr float Rad2Deg = 57.29578f;
inline constexpr float kEpsilonNormal = 1e-5f;

inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kRight{1, 0, 0};

// v / |v| when |v| > 1e-5, else zero.
Vector3 Normalize(Vector3 v);
// The engine's vector equality: the squared length of a - b is below
// 9.9999994e-11.
bool VectorEquals(Vector3 a, Vector3 b);
// The engine's float comparison: |b - a| below the larger of 1e-6 times the
// larger magnitude and 8 times the smallest float step.
bool Approximately(float a, float b);
// The engine's colour equality: the squared difference over the four
// channels is below 9.9999994e-11.
bool ColorEquals(Color a, Color b);
// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
// The angle in degrees brought into [0, 360).
float Repeat360(float degrees);

// (axis * sin(a/2), cos(a/2)); the axis is normalised.
Quaternion AngleAxis(float degrees, Vector3 axis);
// Qy(y) * Qx(x) * Qz(z): Z first, then X, then Y.
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// The inverse of Euler in the same order, each angle in [0, 360).
Vector3 ToEulerAngles(const Quaternion& q);

// A rotation whose +Z looks along `forward` with +Y as close to `up` as it
// can. Zero forward gives identity (logged); forward parallel to up gives the
// shortest rotation from +Z to forward.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Inverse(const Quaternion& q);
Vector3 Rotate(const Quaternion& q, Vector3 v);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

// Translation * rotation * scale.
Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);
Matrix4x4 Inverse(const Matrix4x4& m);
Vector3 MultiplyPoint(const Matrix4x4& m, Vector3 p);
Vector3 MultiplyVector(const Matrix4x4& m, Vector3 v);

}  // namespace platform::EngineMath
