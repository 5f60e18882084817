#include "platform/Random.h"

#include <chrono>

namespace platform {

namespace {

Random::State Seeded(uint32_t seed) {
  // Spread the seed over the four words (a multiplicative recurrence), so
  // neighbouring seeds start far apart.
  Random::State st;
  st.s[0] = seed;
  for (int i = 1; i < 4; ++i) st.s[i] = 1812433253u * (st.s[i - 1] ^ (st.s[i - 1] >> 30)) + static_cast<uint32_t>(i);
  if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
  return st;
}

Random::State& Current() {
  static Random::State st =
      Seeded(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return st;
}

}  // namespace

void Random::InitState(int seed) { Current() = Seeded(static_cast<uint32_t>(seed)); }

Random::State Random::state() { return Current(); }

void Random::SetState(const State& s) {
  Current() = s;
  if ((s.s[0] | s.s[1] | s.s[2] | s.s[3]) == 0) Current().s[0] = 1;
}

uint32_t Random::NextUInt() {
  // xorshift128
  State& st = Current();
  uint32_t t = st.s[0] ^ (st.s[0] << 11);
  st.s[0] = st.s[1];
  st.s[1] = st.s[2];
  st.s[2] = st.s[3];
  st.s[3] = st.s[3] ^ (st.s[3] >> 19) ^ t ^ (t >> 8);
  return st.s[3];
}

float Random::value() {
  // 24 bits over [0, 2^24 - 1] mapped onto [0, 1] with both ends reachable.
  return static_cast<float>(NextUInt() >> 8) / 16777215.f;
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

int Random::Range(int a, int b) {
  if (a == b) return a;
  int64_t span = static_cast<int64_t>(b) - a;
  uint64_t n = static_cast<uint64_t>(span > 0 ? span : -span);
  // Multiply-shift keeps the draw unbiased enough for spans below 2^32.
  uint64_t k = (static_cast<uint64_t>(NextUInt()) * n) >> 32;
  return static_cast<int>(span > 0 ? a + static_cast<int64_t>(k) : a - static_cast<int64_t>(k));
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (p.x * p.x + p.y * p.y <= 1.f) return p;
  }
}

}  // namespace platform
