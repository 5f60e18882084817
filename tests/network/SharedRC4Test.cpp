#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "network/RC4.h"
#include "network/SharedRC4.h"

namespace {

using Oskrel::Bytes;
using Oskrel::Crypto::RC4;
using Oskrel::Crypto::SharedRC4;

// Drives both sides of a shared stream and two private copies of the cipher
// with the same random calls; every output must match its private copy.
struct Traffic {
  const char* name;
  size_t blockSize;
  size_t maxKept;
  size_t maxCall;    // bytes per call, 0 to maxCall
  double firstSide;  // chance that a call goes to side 0
  int calls;
  int phase = 0;  // calls after which the chances swap, 0 for never
};

void Drive(const Traffic& t, uint32_t seed) {
  const Bytes key = {0x4b, 0x65, 0x79, static_cast<uint8_t>(seed)};
  RC4 start(key);
  auto [a, b] = SharedRC4::Pair(start, t.blockSize, t.maxKept);
  SharedRC4::Side sides[2] = {a, b};
  RC4 reference[2] = {start, start};
  std::mt19937 rng(seed);
  std::uniform_int_distribution<size_t> size(0, t.maxCall);
  std::bernoulli_distribution first(t.firstSide);
  uint64_t done[2] = {0, 0};
  for (int call = 0; call < t.calls; ++call) {
    bool swapped = t.phase && (call / t.phase) % 2;
    int side = first(rng) != swapped ? 0 : 1;
    Bytes in(size(rng));
    for (auto& c : in) c = static_cast<uint8_t>(rng());
    Bytes want(in.size()), got(in.size());
    reference[side].XORKeyStream(in.data(), want.data(), in.size());
    if (call % 3 == 0) {
      got = in;  // in place
      sides[side].XORKeyStream(got.data(), got.data(), got.size());
    } else {
      sides[side].XORKeyStream(in.data(), got.data(), in.size());
    }
    ASSERT_EQ(got, want) << t.name << " seed " << seed << " call " << call << " side " << side << " at "
                         << done[side];
    done[side] += in.size();
  }
}

TEST(SharedRC4, EachSideReadsTheCipherStream) {
  const Traffic cases[] = {
      // Both ways alike: the side behind reads what the side ahead made.
      {"symmetric", 64, 256, 50, 0.5, 4000},
      {"calls larger than blocks", 16, 64, 100, 0.5, 2000},
      // One side runs ahead of the kept window, so the other falls back to a
      // cipher of its own and later catches up with the window again.
      {"lopsided", 32, 128, 40, 0.8, 4000},
      {"mostly the other side", 32, 64, 70, 0.15, 4000},
      // The lead changes hands: the side behind catches up through its own
      // cipher into the window, then runs ahead in turn.
      {"lead changes", 32, 128, 40, 0.9, 6000, 300},
      {"one byte at a time", 8, 16, 1, 0.5, 4000},
      {"default sizes", SharedRC4::kBlockSize, SharedRC4::kMaxKept, 70000, 0.6, 300},
  };
  for (const auto& t : cases)
    for (uint32_t seed = 1; seed <= 5; ++seed) Drive(t, seed);
}

TEST(SharedRC4, OneSideAloneMatchesTheCipher) {
  RC4 start(Bytes{1, 2, 3});
  auto [a, b] = SharedRC4::Pair(start, 16, 32);
  (void)b;
  RC4 reference = start;
  Bytes data(1000, 0);
  Bytes want = reference.XORKeyStream(data);
  a.XORKeyStream(data.data(), data.data(), data.size());
  EXPECT_EQ(data, want);
}

TEST(SharedRC4, KeptWindowSmallerThanTwoBlocksIsRefused) {
  RC4 start(Bytes{1});
  EXPECT_THROW(SharedRC4::Pair(start, 16, 31), std::invalid_argument);
  EXPECT_THROW(SharedRC4::Pair(start, 0, 64), std::invalid_argument);
}

}  // namespace
