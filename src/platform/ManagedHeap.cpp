#include "platform/ManagedHeap.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<int> gCollects{0};
std::atomic<int> gFinalizerWaits{0};
}  // namespace

void ManagedHeap::Collect() { gCollects.fetch_add(1, std::memory_order_relaxed); }
void ManagedHeap::WaitForPendingFinalizers() { gFinalizerWaits.fetch_add(1, std::memory_order_relaxed); }
int ManagedHeap::CollectCount() { return gCollects.load(std::memory_order_relaxed); }
int ManagedHeap::FinalizerWaitCount() { return gFinalizerWaits.load(std::memory_order_relaxed); }

}  // namespace platform
