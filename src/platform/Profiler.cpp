#include "platform/Profiler.h"

#include "platform/DeviceProfile.h"

namespace platform {

namespace {
const ProfilerCounters& C() { return DeviceProfile::Current().profiler; }
}  // namespace

bool Profiler::supported() { return C().supported; }
bool Profiler::enabled() { return C().enabled; }
bool Profiler::enableBinaryLog() { return C().enableBinaryLog; }
std::string Profiler::logFile() { return C().logFile; }
bool Profiler::enableAllocationCallstacks() { return C().enableAllocationCallstacks; }
int Profiler::areaCount() { return C().areaCount; }
std::int64_t Profiler::maxUsedMemory() { return C().maxUsedMemory; }
std::string Profiler::ManagedRuntimeName() { return C().managedRuntimeName; }
std::int64_t Profiler::GetManagedUsedSize() { return C().managedUsedSize; }
std::int64_t Profiler::GetManagedHeapSize() { return C().managedHeapSize; }
std::int64_t Profiler::usedHeapSize() { return C().usedHeapSize; }
std::int64_t Profiler::GetTotalAllocatedMemory() { return C().totalAllocatedMemory; }
std::int64_t Profiler::GetTotalReservedMemory() { return C().totalReservedMemory; }
std::int64_t Profiler::GetTotalUnusedReservedMemory() { return C().totalUnusedReservedMemory; }
std::int64_t Profiler::GetAllocatedMemoryForGraphicsDriver() { return C().allocatedMemoryForGraphicsDriver; }
std::int64_t Profiler::GetTempAllocatorSize() { return C().tempAllocatorSize; }

}  // namespace platform
