#pragma once
// The main-thread job queue: any thread posts, the runtime runs the jobs at
// the start of the next frame. One lock, held only to append or to swap.

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class JobQueue {
 public:
  using Job = std::function<void()>;

  // Callable from any thread. After Shutdown() posting is a no-op.
  void Post(Job job);
  // Main thread: runs every job posted so far, in post order. A job that
  // throws is logged at error level and the next job still runs. Jobs posted
  // while running wait for the next call. Returns how many ran.
  size_t RunPending();
  void Shutdown();
  size_t PendingCount() const;

 private:
  mutable std::mutex mu_;
  std::vector<Job> jobs_;
  // Set with the lock held when jobs_ gains a job: a frame with nothing to
  // run does not take the lock a posting thread may be waiting on.
  std::atomic<bool> pending_{false};
  bool shutdown_ = false;
};

// The process-wide queue the runtime drains each frame; network and SDK
// threads post here.
JobQueue& MainThreadJobs();

}  // namespace platform
