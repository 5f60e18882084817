#pragma once
// The engine's random source for gameplay and effects: one process-wide
// generator, seedable so tests are repeatable. Never for secrets (keys come
// from the operating system's secure source).

#include <cstdint>

#include "platform/Math.h"

namespace platform {

class Random {
 public:
  // Restarts the sequence; the same seed gives the same draws.
  static void InitState(int seed);

  // Opaque generator state, to save and restore around a draw.
  struct State {
    uint32_t s[4];
    friend bool operator==(const State&, const State&) = default;
  };
  static State state();
  static void SetState(const State& s);

  // Uniform in [0, 1], both ends included.
  static float value();
  // Uniform between a and b, both included; a > b is allowed.
  static float Range(float a, float b);
  // Uniform in [a, b) (a > b: in (b, a]); a when they are equal.
  static int Range(int a, int b);
  // A point inside the unit ball.
  static Vector3 insideUnitSphere();
  // A point inside the unit disc.
  static Vector2 insideUnitCircle();

  // The next raw 32 bits.
  static uint32_t NextUInt();
};

}  // namespace platform
