// Per-thread scratch buffers: one per thread, pooled on clear, and shared so
// that destroying the registry never frees a buffer a thread still holds.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "devtools/ThreadBuffer.h"

namespace {

class ThreadBufferTest : public ::testing::Test {
 protected:
  void SetUp() override { ThreadBuffer::DestroyAllBuffer(); }
  void TearDown() override { ThreadBuffer::DestroyAllBuffer(); }

  static ThreadBuffer::Data OnOtherThread() {
    ThreadBuffer::Data got;
    std::thread([&] { got = ThreadBuffer::GetBuffer(); }).join();
    return got;
  }
};

TEST_F(ThreadBufferTest, OneZeroFilledBufferPerThread) {
  auto a = ThreadBuffer::GetBuffer();
  ASSERT_EQ(a->size(), ThreadBuffer::kBufferSize);
  EXPECT_EQ(a->front(), 0);
  EXPECT_EQ(a->back(), 0);
  EXPECT_EQ(ThreadBuffer::GetBuffer(), a);
  auto b = OnOtherThread();
  EXPECT_NE(b, a);
  EXPECT_EQ(ThreadBuffer::RegisteredCount(), 2u);
}

TEST_F(ThreadBufferTest, ClearPoolsBuffersAndHandsOutTheLastRegisteredFirst) {
  auto first = ThreadBuffer::GetBuffer();
  auto second = OnOtherThread();
  (*second)[0] = 7;
  const auto allocated = ThreadBuffer::AllocationCount();
  ThreadBuffer::ClearAllBuffer();
  EXPECT_EQ(ThreadBuffer::RegisteredCount(), 0u);
  EXPECT_EQ(ThreadBuffer::PooledCount(), 2u);

  auto again = ThreadBuffer::GetBuffer();
  EXPECT_EQ(again, second);  // registered last, pooled last, given first
  EXPECT_EQ((*again)[0], 7);  // a reused buffer keeps its contents
  EXPECT_EQ(OnOtherThread(), first);
  EXPECT_EQ(ThreadBuffer::AllocationCount(), allocated);
}

TEST_F(ThreadBufferTest, DestroyLeavesAHeldBufferValidAndAllocatesAfresh) {
  auto held = ThreadBuffer::GetBuffer();
  (*held)[10] = 42;
  const auto allocated = ThreadBuffer::AllocationCount();
  ThreadBuffer::DestroyAllBuffer();
  EXPECT_EQ(ThreadBuffer::PooledCount(), 0u);
  // Still ours (AddressSanitizer reports a use after free otherwise).
  (*held)[ThreadBuffer::kBufferSize - 1] = 1;
  EXPECT_EQ((*held)[10], 42);

  auto fresh = ThreadBuffer::GetBuffer();
  EXPECT_NE(fresh, held);
  EXPECT_EQ((*fresh)[10], 0);
  EXPECT_EQ(ThreadBuffer::AllocationCount(), allocated + 1);
}

TEST_F(ThreadBufferTest, LiveThreadsNeverShareABuffer) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 4;
  const auto before = ThreadBuffer::AllocationCount();
  for (int round = 0; round < kRounds; ++round) {
    std::vector<ThreadBuffer::Data> got(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        auto mine = ThreadBuffer::GetBuffer();
        for (int k = 0; k < 50; ++k) EXPECT_EQ(ThreadBuffer::GetBuffer(), mine);
        (*mine)[0] = static_cast<std::uint8_t>(t);
        got[t] = mine;
        // Every thread stays alive until all hold theirs.
        ready.fetch_add(1);
        while (ready.load() < kThreads) std::this_thread::yield();
        EXPECT_EQ((*mine)[0], t);
      });
    }
    for (auto& th : threads) th.join();
    std::set<const void*> distinct;
    for (const auto& g : got) distinct.insert(g.get());
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads));
    ThreadBuffer::ClearAllBuffer();
  }
  // Later rounds run on pooled buffers only.
  EXPECT_EQ(ThreadBuffer::AllocationCount() - before, static_cast<size_t>(kThreads));
}

}  // namespace
