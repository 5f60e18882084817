#include "devtools/ThreadBuffer.h"

std::mutex ThreadBuffer::lock_obj;
std::vector<ThreadBuffer::Buffer> ThreadBuffer::BufferList;
std::vector<ThreadBuffer::Data> ThreadBuffer::BufferDataList;
std::size_t ThreadBuffer::allocations_ = 0;

ThreadBuffer::Data ThreadBuffer::GetBuffer() {
  const auto id = std::this_thread::get_id();
  {
    std::lock_guard<std::mutex> lock(lock_obj);
    for (const auto& b : BufferList)
      if (b.id == id) return b.data;
    if (!BufferDataList.empty()) {
      Data data = std::move(BufferDataList.back());
      BufferDataList.pop_back();
      BufferList.push_back({id, data});
      return data;
    }
  }
  // A 5 MiB allocation is not made under the lock.
  auto data = std::make_shared<std::vector<std::uint8_t>>(kBufferSize, std::uint8_t{0});
  std::lock_guard<std::mutex> lock(lock_obj);
  ++allocations_;
  BufferList.push_back({id, data});
  return data;
}

void ThreadBuffer::ClearAllBuffer() {
  std::lock_guard<std::mutex> lock(lock_obj);
  for (auto& b : BufferList) BufferDataList.push_back(std::move(b.data));
  BufferList.clear();
}

void ThreadBuffer::DestroyAllBuffer() {
  std::vector<Data> dropped;
  {
    std::lock_guard<std::mutex> lock(lock_obj);
    for (auto& b : BufferList) BufferDataList.push_back(std::move(b.data));
    BufferList.clear();
    dropped.swap(BufferDataList);
  }
  // Freed (when no thread holds them) after the lock is released.
}

std::size_t ThreadBuffer::AllocationCount() {
  std::lock_guard<std::mutex> lock(lock_obj);
  return allocations_;
}

std::size_t ThreadBuffer::RegisteredCount() {
  std::lock_guard<std::mutex> lock(lock_obj);
  return BufferList.size();
}

std::size_t ThreadBuffer::PooledCount() {
  std::lock_guard<std::mutex> lock(lock_obj);
  return BufferDataList.size();
}
