#include "platform/Overlap.h"

#include <algorithm>
#include <cmath>

namespace platform::overlap {

namespace {

float Dot(Vector3 a, Vector3 b) { return glm::dot(a, b); }

// Closest points of segments [p1, q1] and [p2, q2].
void ClosestSegmentPoints(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  float s = 0, t = 0;
  constexpr float kEps = 1e-12f;
  if (a <= kEps && e <= kEps) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = Dot(d1, r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = Dot(d1, d2), denom = a * e - b * b;
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

}  // namespace

Vector3 ClosestPoint(const Box& box, Vector3 p) {
  const Vector3 d = p - box.center;
  Vector3 q = box.center;
  for (int i = 0; i < 3; ++i) q += box.axis[i] * std::clamp(Dot(d, box.axis[i]), -box.half[i], box.half[i]);
  return q;
}

Vector3 ClosestPoint(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float len2 = Dot(ab, ab);
  if (len2 <= 0) return a;
  return a + ab * std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

bool SphereSphere(const Sphere& a, const Sphere& b) {
  const Vector3 d = a.center - b.center;
  const float r = a.radius + b.radius;
  return Dot(d, d) <= r * r;
}

bool SphereBox(const Sphere& s, const Box& b) {
  const Vector3 d = ClosestPoint(b, s.center) - s.center;
  return Dot(d, d) <= s.radius * s.radius;
}

bool BoxBox(const Box& a, const Box& b) {
  // Separating axis test: the 3 + 3 face normals and the 9 edge crossings,
  // in a's frame.
  float R[3][3], AbsR[3][3];
  constexpr float kEps = 1e-6f;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Dot(a.axis[i], b.axis[j]);
      AbsR[i][j] = std::abs(R[i][j]) + kEps;  // parallel edges give a near-zero cross product
    }
  const Vector3 tw = b.center - a.center;
  const float t[3] = {Dot(tw, a.axis[0]), Dot(tw, a.axis[1]), Dot(tw, a.axis[2])};
  for (int i = 0; i < 3; ++i) {
    const float ra = a.half[i];
    const float rb = b.half[0] * AbsR[i][0] + b.half[1] * AbsR[i][1] + b.half[2] * AbsR[i][2];
    if (std::abs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a.half[0] * AbsR[0][j] + a.half[1] * AbsR[1][j] + a.half[2] * AbsR[2][j];
    const float rb = b.half[j];
    if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a.half[i1] * AbsR[i2][j] + a.half[i2] * AbsR[i1][j];
      const float rb = b.half[j1] * AbsR[i][j2] + b.half[j2] * AbsR[i][j1];
      const float d = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::abs(d) > ra + rb) return false;
    }
  }
  return true;
}

bool CapsuleSphere(const Capsule& c, const Sphere& s) {
  const Vector3 d = ClosestPoint(c.a, c.b, s.center) - s.center;
  const float r = c.radius + s.radius;
  return Dot(d, d) <= r * r;
}

bool CapsuleCapsule(const Capsule& a, const Capsule& b) {
  Vector3 p, q;
  ClosestSegmentPoints(a.a, a.b, b.a, b.b, p, q);
  const float r = a.radius + b.radius;
  return Dot(p - q, p - q) <= r * r;
}

bool CapsuleBox(const Capsule& c, const Box& b) {
  // Alternating closest points between the segment and the box converge
  // for convex shapes; a segment end inside the box is caught at once.
  Vector3 p = (c.a + c.b) * 0.5f;
  for (int i = 0; i < 16; ++i) {
    const Vector3 q = ClosestPoint(b, p);
    const Vector3 next = ClosestPoint(c.a, c.b, q);
    if (Dot(next - q, next - q) <= c.radius * c.radius) return true;
    if (Dot(next - p, next - p) < 1e-12f) break;
    p = next;
  }
  const Vector3 q = ClosestPoint(b, p);
  return Dot(p - q, p - q) <= c.radius * c.radius;
}

Shape3D Shape3D::Of(const Sphere& s) {
  Shape3D o;
  o.kind = SphereKind;
  o.sphere = s;
  o.lo = s.center - Vector3(s.radius);
  o.hi = s.center + Vector3(s.radius);
  return o;
}

Shape3D Shape3D::Of(const Box& b) {
  Shape3D o;
  o.kind = BoxKind;
  o.box = b;
  Vector3 ext(0);
  for (int i = 0; i < 3; ++i) ext += glm::abs(b.axis[i]) * b.half[i];
  o.lo = b.center - ext;
  o.hi = b.center + ext;
  return o;
}

Shape3D Shape3D::Of(const Capsule& c) {
  Shape3D o;
  o.kind = CapsuleKind;
  o.capsule = c;
  o.lo = glm::min(c.a, c.b) - Vector3(c.radius);
  o.hi = glm::max(c.a, c.b) + Vector3(c.radius);
  return o;
}

bool Overlaps(const Shape3D& a, const Shape3D& b) {
  if (a.kind == Shape3D::None || b.kind == Shape3D::None) return false;
  for (int i = 0; i < 3; ++i)
    if (a.hi[i] < b.lo[i] || b.hi[i] < a.lo[i]) return false;
  if (a.kind > b.kind) return Overlaps(b, a);
  switch (a.kind) {
    case Shape3D::SphereKind:
      if (b.kind == Shape3D::SphereKind) return SphereSphere(a.sphere, b.sphere);
      if (b.kind == Shape3D::BoxKind) return SphereBox(a.sphere, b.box);
      return CapsuleSphere(b.capsule, a.sphere);
    case Shape3D::BoxKind:
      if (b.kind == Shape3D::BoxKind) return BoxBox(a.box, b.box);
      return CapsuleBox(b.capsule, a.box);
    default:
      return CapsuleCapsule(a.capsule, b.capsule);
  }
}

Shape2D Shape2D::Of(const Circle& c) {
  Shape2D o;
  o.kind = CircleKind;
  o.circle = c;
  o.lo = c.center - Vector2(c.radius);
  o.hi = c.center + Vector2(c.radius);
  return o;
}

Shape2D Shape2D::Of(const Rect& r) {
  Shape2D o;
  o.kind = RectKind;
  o.rect = r;
  const Vector2 ext = glm::abs(r.axis[0]) * r.half[0] + glm::abs(r.axis[1]) * r.half[1];
  o.lo = r.center - ext;
  o.hi = r.center + ext;
  return o;
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
  if (a.kind == Shape2D::None || b.kind == Shape2D::None) return false;
  for (int i = 0; i < 2; ++i)
    if (a.hi[i] < b.lo[i] || b.hi[i] < a.lo[i]) return false;
  if (a.kind == Shape2D::CircleKind && b.kind == Shape2D::CircleKind) return CircleCircle(a.circle, b.circle);
  if (a.kind == Shape2D::CircleKind) return CircleRect(a.circle, b.rect);
  if (b.kind == Shape2D::CircleKind) return CircleRect(b.circle, a.rect);
  return RectRect(a.rect, b.rect);
}

bool CircleCircle(const Circle& a, const Circle& b) {
  const Vector2 d = a.center - b.center;
  const float r = a.radius + b.radius;
  return glm::dot(d, d) <= r * r;
}

bool CircleRect(const Circle& c, const Rect& r) {
  const Vector2 d = c.center - r.center;
  Vector2 q = r.center;
  for (int i = 0; i < 2; ++i) q += r.axis[i] * std::clamp(glm::dot(d, r.axis[i]), -r.half[i], r.half[i]);
  const Vector2 e = q - c.center;
  return glm::dot(e, e) <= c.radius * c.radius;
}

bool RectRect(const Rect& a, const Rect& b) {
  const Vector2 t = b.center - a.center;
  const Rect* boxes[2] = {&a, &b};
  for (const Rect* owner : boxes) {
    for (int k = 0; k < 2; ++k) {
      const Vector2 axis = owner->axis[k];
      const float ra = a.half[0] * std::abs(glm::dot(a.axis[0], axis)) + a.half[1] * std::abs(glm::dot(a.axis[1], axis));
      const float rb = b.half[0] * std::abs(glm::dot(b.axis[0], axis)) + b.half[1] * std::abs(glm::dot(b.axis[1], axis));
      if (std::abs(glm::dot(t, axis)) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace platform::overlap
