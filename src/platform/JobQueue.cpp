#include "platform/JobQueue.h"

#include <exception>

#include "platform/Log.h"

namespace platform {

void JobQueue::Post(Job job) {
  if (!job) return;
  std::lock_guard<std::mutex> lock(mu_);
  if (shutdown_) return;
  jobs_.push_back(std::move(job));
}

size_t JobQueue::RunPending() {
  std::vector<Job> batch;
  {
    std::lock_guard<std::mutex> lock(mu_);
    batch.swap(jobs_);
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
