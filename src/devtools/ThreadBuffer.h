#pragma once
// One reusable scratch buffer per thread, kept for the registry's life.
// Buffers handed back by ClearAllBuffer are pooled and given out again, the
// one registered last first.
//
// Buffers are shared: DestroyAllBuffer drops the registry's and the pool's
// hold, and a buffer still held by a thread lives until that thread lets go.
// ClearAllBuffer while a thread still uses its buffer may hand that buffer to
// another thread: calling it then is the caller's error.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ThreadBuffer {
 public:
  static constexpr std::size_t kBufferSize = 5242880;
  using Data = std::shared_ptr<std::vector<std::uint8_t>>;

  struct Buffer {
    std::thread::id id;
    Data data;
  };

  // The calling thread's buffer: its registered one, else one from the pool,
  // else a new zero-filled one (allocated outside the lock; std::bad_alloc
  // goes to the caller).
  static Data GetBuffer();
  // Every registered buffer, in order of registration, back to the pool.
  static void ClearAllBuffer();
  // ClearAllBuffer, then the pool emptied.
  static void DestroyAllBuffer();

  // Counters for tests: buffers allocated so far, registered, pooled.
  static std::size_t AllocationCount();
  static std::size_t RegisteredCount();
  static std::size_t PooledCount();

 private:
  static std::mutex lock_obj;
  static std::vector<Buffer> BufferList;
  static std::vector<Data> BufferDataList;
  static std::size_t allocations_;
};
