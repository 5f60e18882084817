#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

#include "network/RingBuffer.h"

namespace {

using Oskrel::Bytes;
using Oskrel::Network::RingBuffer;

Bytes Seq(int from, int count) {
  Bytes b(static_cast<size_t>(count));
  std::iota(b.begin(), b.end(), static_cast<uint8_t>(from));
  return b;
}

TEST(RingBuffer, KeepsTheLastBytesInOrder) {
  struct Case {
    const char* name;
    std::vector<int> writes;  // sizes; bytes are numbered 1, 2, ... across writes
    int expectLength;
  };
  for (const Case& c : {Case{"partial", {3}, 3}, Case{"wraps", {5, 5}, 8}, Case{"exact fill", {8}, 8},
                        Case{"fill then more", {4, 4, 3}, 8}, Case{"one oversized", {11}, 8},
                        Case{"many small", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 8}}) {
    RingBuffer ring(8);
    Bytes all;
    int next = 1;
    for (int n : c.writes) {
      Bytes w = Seq(next, n);
      next += n;
      ring.Write(w);
      all.insert(all.end(), w.begin(), w.end());
    }
    ASSERT_EQ(ring.Length(), c.expectLength) << c.name;
    for (int n = 0; n <= c.expectLength; ++n) {
      auto got = ring.Read(n);
      ASSERT_TRUE(got) << c.name << " Read(" << n << ")";
      EXPECT_EQ(*got, Bytes(all.end() - n, all.end())) << c.name << " Read(" << n << ")";
    }
    EXPECT_FALSE(ring.Read(c.expectLength + 1)) << c.name;
  }
}

TEST(RingBuffer, TwoWritesOfFiveInRingOfEight) {
  RingBuffer ring(8);
  ring.Write(Seq(1, 5));
  ring.Write(Seq(6, 5));
  EXPECT_EQ(ring.Length(), 8);
  EXPECT_EQ(*ring.Read(8), Seq(3, 8));
  EXPECT_FALSE(ring.Read(9));
  ring.Clear();
  EXPECT_EQ(ring.Length(), 0);
  EXPECT_FALSE(ring.Read(1));
}

TEST(RingBuffer, SliceWrites) {
  RingBuffer ring(4);
  Bytes src = Seq(10, 6);
  ring.Write(src, 2, 3);
  EXPECT_EQ(*ring.Read(3), Bytes({12, 13, 14}));
  ring.Write(src, 6, 0);
  EXPECT_EQ(ring.Length(), 3);
}

TEST(RingBuffer, BadArgumentsChangeNothing) {
  EXPECT_THROW(RingBuffer(0), std::invalid_argument);
  EXPECT_THROW(RingBuffer(-1), std::invalid_argument);
  RingBuffer ring(4);
  ring.Write(Seq(1, 2));
  Bytes src = Seq(1, 4);
  for (auto [off, cnt] : {std::pair{-1, 1}, {0, 5}, {5, 0}, {2, 3}, {0, -1}, {3, 2147483647}})
    EXPECT_THROW(ring.Write(src, off, cnt), std::invalid_argument) << off << "," << cnt;
  EXPECT_THROW(ring.Read(-1), std::invalid_argument);
  EXPECT_EQ(ring.Length(), 2);
  EXPECT_EQ(*ring.Read(2), Seq(1, 2));
}

}  // namespace
