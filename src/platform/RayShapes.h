#pragma once
// Ray entry into a ball and into an axis-aligned box, in 2D or 3D, shared by
// the 3D and 2D colliders. Rays are unit length; a ray that starts inside
// the shape does not enter it.

#include <cmath>
#include <limits>

#include <glm/glm.hpp>

namespace platform::rayshapes {

// Distance to the entry into the ball (c, r).
template <class V>
bool Ball(V o, V d, V c, float r, float& t) {
  const V m = o - c;
  const float cc = glm::dot(m, m) - r * r;
  if (cc <= 0) return false;
  const float b = glm::dot(m, d);
  const float disc = b * b - cc;
  if (b > 0 || disc < 0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0;
}

// Slab test against the box [-half, half]: the entry distance and the
// outward normal of the face entered.
template <class V>
bool Box(V o, V d, V half, float& t, V& normal) {
  constexpr int n = V::length();
  bool inside = true;
  for (int i = 0; i < n; ++i) inside = inside && std::abs(o[i]) < half[i];
  if (inside) return false;
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;  // the face entered: -1 for the -half side
  for (int i = 0; i < n; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i];
    float t2 = (half[i] - o[i]) / d[i];
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
  }
  if (axis < 0 || tmin > tmax || tmin < 0) return false;
  normal = V(0);
  normal[axis] = sign;
  t = tmin;
  return true;
}

}  // namespace platform::rayshapes
