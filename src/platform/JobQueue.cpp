#include "platform/JobQueue.h"

#include <exception>

#include "platform/Log.h"

namespace platform {

void JobQueue::Post(Job job) {
  if (!job) return;
  std::lock_guard<std::mutex> lock(mu_);
  if (shutdown_) return;
  jobs_.push_back(std::move(job));
  pending_.store(true, std::memory_order_release);
}

size_t JobQueue::RunPending() {
  if (!pending_.load(std::memory_order_acquire)) return 0;
  std::vector<Job> batch;
  {
    std::lock_guard<std::mutex> lock(mu_);
    batch.swap(jobs_);
    pending_.store(false, std::memory_order_relaxed);
  }
  for (auto& job : batch) {
    try {
      job();
    } catch (const std::exception& e) {
      Debug::LogError(e.what());
    } catch (...) {
      Debug::LogError("main-thread job failed with an unknown exception");
    }
  }
  return batch.size();
}

void JobQueue::Shutdown() {
  std::lock_guard<std::mutex> lock(mu_);
  shutdown_ = true;
  jobs_.clear();
  pending_.store(false, std::memory_order_relaxed);
}

size_t JobQueue::PendingCount() const {
  std::lock_guard<std::mutex> lock(mu_);
  return jobs_.size();
}

JobQueue& MainThreadJobs() {
  static JobQueue* q = new JobQueue();
  return *q;
}

}  // namespace platform
