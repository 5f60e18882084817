#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "platform/Object.h"

namespace platform {
namespace {

// Instance numbers are taken per thread in blocks: objects made on several
// threads at once, and on threads that end and are followed by new ones,
// still each get their own, never 0.
TEST(ObjectTest, InstanceIdsStayUniqueAcrossThreads) {
  constexpr int kThreads = 4, kEach = 700;
  std::vector<std::vector<int>> ids(kThreads * 2 + 1);
  auto make = [&](size_t slot) {
    for (int i = 0; i < kEach; ++i) ids[slot].push_back(std::make_shared<Object>("o")->GetInstanceID());
  };
  for (int round = 0; round < 2; ++round) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(make, round * kThreads + t);
    for (auto& t : threads) t.join();
  }
  make(kThreads * 2);
  std::set<int> all;
  for (const auto& list : ids)
    for (int id : list) {
      EXPECT_NE(id, 0);
      EXPECT_TRUE(all.insert(id).second) << id;
    }
  EXPECT_EQ(all.size(), static_cast<size_t>(kEach * (kThreads * 2 + 1)));
}

}  // namespace
}  // namespace platform
