#pragma once
// The engine profiler's memory counters. Headless there is no engine heap to
// measure: the figures come from the device profile, where the host executable
// or a test puts them.

#include <cstdint>
#include <string>

namespace platform {

struct ProfilerCounters {
  bool supported = true;
  bool enabled = false;
  bool enableBinaryLog = false;
  std::string logFile;
  bool enableAllocationCallstacks = false;
  int areaCount = 0;
  std::int64_t maxUsedMemory = 0;
  // The managed runtime and its heap.
  std::string managedRuntimeName = "Managed";
  std::int64_t managedUsedSize = 0;
  std::int64_t managedHeapSize = 0;
  // The engine's own memory.
  std::int64_t usedHeapSize = 0;
  std::int64_t totalAllocatedMemory = 0;
  std::int64_t totalReservedMemory = 0;
  std::int64_t totalUnusedReservedMemory = 0;
  std::int64_t allocatedMemoryForGraphicsDriver = 0;
  std::int64_t tempAllocatorSize = 0;
};

class Profiler {
 public:
  static bool supported();
  static bool enabled();
  static bool enableBinaryLog();
  static std::string logFile();
  static bool enableAllocationCallstacks();
  static int areaCount();
  static std::int64_t maxUsedMemory();
  static std::string ManagedRuntimeName();
  static std::int64_t GetManagedUsedSize();
  static std::int64_t GetManagedHeapSize();
  static std::int64_t usedHeapSize();
  static std::int64_t GetTotalAllocatedMemory();
  static std::int64_t GetTotalReservedMemory();
  static std::int64_t GetTotalUnusedReservedMemory();
  static std::int64_t GetAllocatedMemoryForGraphicsDriver();
  static std::int64_t GetTempAllocatorSize();
};

}  // namespace platform
