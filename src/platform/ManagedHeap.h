#pragma once
// The engine's managed heap, of which this host has none: a full collection
// and the wait for pending finalizers are counted hooks callers and tests read.

namespace platform {

class ManagedHeap {
 public:
  // A full, blocking collection.
  static void Collect();
  static void WaitForPendingFinalizers();
  static int CollectCount();
  static int FinalizerWaitCount();
};

}  // namespace platform
