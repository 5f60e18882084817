#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "platform/BlockPool.h"

namespace platform {
namespace {

struct Item {
  char bytes[200];
};
struct Other {
  char bytes[40];
};
using ItemPool = BlockAllocator<Item>::Pool;

std::vector<Item*> Take(size_t n) {
  std::vector<Item*> out;
  for (size_t i = 0; i < n; ++i) out.push_back(BlockAllocator<Item>().allocate(1));
  return out;
}
void Give(std::vector<Item*>& items) {
  for (Item* p : items) BlockAllocator<Item>().deallocate(p, 1);
  items.clear();
}

// Freed blocks wait on the thread's list of their size and come back for the
// next objects of that size; a full list sends the rest back to the heap.
TEST(BlockPool, FreedBlocksComeBackForTheNextObjectsOfTheirSizeUpToTheLimit) {
  auto items = Take(100);
  std::vector<Item*> first = items;
  Give(items);
  const std::uint32_t held = ItemPool::Held();
  EXPECT_GE(held, 100u);
  Other* other = BlockAllocator<Other>().allocate(1);  // another size takes nothing from this list
  EXPECT_EQ(ItemPool::Held(), held);
  BlockAllocator<Other>().deallocate(other, 1);
  items = Take(100);
  EXPECT_EQ(ItemPool::Held(), held - 100);
  std::vector<Item*> second = items;
  std::sort(first.begin(), first.end());
  std::sort(second.begin(), second.end());
  EXPECT_EQ(first, second);
  Give(items);

  items = Take(ItemPool::kKeep + 10);
  Give(items);
  EXPECT_EQ(ItemPool::Held(), ItemPool::kKeep);

  // Objects made through it by allocate_shared reuse the blocks as well.
  const void* at = std::allocate_shared<Item>(BlockAllocator<Item>()).get();
  EXPECT_EQ(std::allocate_shared<Item>(BlockAllocator<Item>()).get(), at);
}

// A block freed on another thread joins that thread's list, which goes back
// to the heap when the thread ends; a block freed while the thread's objects
// are torn down, after its list closed, goes straight to the heap.
TEST(BlockPool, BlocksFreedOnAnotherThreadStayWithItAndItsEndReturnsThem) {
  auto items = Take(50);
  const std::uint32_t mine = ItemPool::Held();
  std::uint32_t theirs = 0;
  std::thread([&] {
    thread_local std::unique_ptr<Item, void (*)(Item*)> late(nullptr, [](Item* p) {
      BlockAllocator<Item>().deallocate(p, 1);
    });
    late.reset(BlockAllocator<Item>().allocate(1));  // made before the list's closer, so freed after it
    Give(items);
    theirs = ItemPool::Held();
  }).join();
  EXPECT_EQ(theirs, 50u);
  EXPECT_EQ(ItemPool::Held(), mine);
}

}  // namespace
}  // namespace platform
