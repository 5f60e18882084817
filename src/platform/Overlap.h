#pragma once
// Exact overlap tests between collider shapes in world space, for the
// trigger pass. Touching counts as overlapping.
// 3D: sphere, oriented box and capsule (a segment with a radius): sphere and
// box pairs are exact (closest point; separating axes, 15 for two boxes);
// capsule pairs use the closest points of segment and shape.
// 2D: circle and oriented box (separating axes, 4 for two boxes).

#include "platform/Math.h"

namespace platform::overlap {

struct Sphere {
  Vector3 center{0};
  float radius = 0;
};
// Axes are the box's unit world axes (columns of its rotation).
struct Box {
  Vector3 center{0};
  Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vector3 half{0};
};
struct Capsule {
  Vector3 a{0}, b{0};
  float radius = 0;
};

// The point of the box nearest to p (p itself when inside).
Vector3 ClosestPoint(const Box& box, Vector3 p);
// The point of segment [a, b] nearest to p.
Vector3 ClosestPoint(Vector3 a, Vector3 b, Vector3 p);

bool SphereSphere(const Sphere& a, const Sphere& b);
bool SphereBox(const Sphere& s, const Box& b);
bool BoxBox(const Box& a, const Box& b);
bool CapsuleSphere(const Capsule& c, const Sphere& s);
bool CapsuleCapsule(const Capsule& a, const Capsule& b);
bool CapsuleBox(const Capsule& c, const Box& b);

struct Circle {
  Vector2 center{0};
  float radius = 0;
};
struct Rect {
  Vector2 center{0};
  Vector2 axis[2] = {{1, 0}, {0, 1}};
  Vector2 half{0};
};

// A collider's world shape, with its axis-aligned bounds for a quick reject.
struct Shape3D {
  enum Kind { None, SphereKind, BoxKind, CapsuleKind } kind = None;
  Sphere sphere;
  Box box;
  Capsule capsule;
  Vector3 lo{0}, hi{0};
  static Shape3D Of(const Sphere& s);
  static Shape3D Of(const Box& b);
  static Shape3D Of(const Capsule& c);
};
bool Overlaps(const Shape3D& a, const Shape3D& b);

bool CircleCircle(const Circle& a, const Circle& b);
bool CircleRect(const Circle& c, const Rect& r);
bool RectRect(const Rect& a, const Rect& b);

struct Shape2D {
  enum Kind { None, CircleKind, RectKind } kind = None;
  Circle circle;
  Rect rect;
  Vector2 lo{0}, hi{0};
  static Shape2D Of(const Circle& c);
  static Shape2D Of(const Rect& r);
};
bool Overlaps(const Shape2D& a, const Shape2D& b);

}  // namespace platform::overlap
