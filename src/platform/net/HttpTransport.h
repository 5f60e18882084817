#pragma once
// The network thread of HTTP requests: one libcurl multi handle driven by
// its own worker. Requests are handed over ready to run; every completion
// is posted to the main-thread job queue.
// Easy handles of finished plain-http transfers are reset and reused, so a
// burst of small downloads does not set up a handle per request.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace platform {

class HttpTransport {
 public:
  // The process-wide transport, started on first use.
  static HttpTransport& Instance();
  ~HttpTransport();

  // Main thread: builds the transfer from the request's set-up and queues it.
  void Start(const std::shared_ptr<HttpRequest>& request);
  void Abort(std::uint64_t transferId);
  // Stops the worker; transfers still running never complete.
  void Shutdown();

  // The completion, as a job for the next frame's job phase.
  static void PostCompletion(std::shared_ptr<HttpRequest> request, HttpRequest::Completion c);

  struct Transfer;

 private:
  HttpTransport();
  void Run();
  void Finish(Transfer* t, int curlCode);
  // Runs a finished transfer again from its first URL; false when it cannot.
  bool Restart(Transfer* t);
  // Worker: keeps a finished transfer's easy handle for a later Start.
  void Recycle(Transfer* t);
  static void PostAfter(std::shared_ptr<HttpRequest> request, std::shared_ptr<HttpRequest::Completion> c,
                        int frames);

  void* multi_ = nullptr;  // CURLM*
  std::mutex mu_;
  std::vector<std::unique_ptr<Transfer>> incoming_;
  std::vector<std::uint64_t> aborts_;
  std::vector<void*> idle_;  // CURL* handles, reset, for reuse
  bool stop_ = false;
  std::atomic<bool> handed_{false};    // incoming_ or aborts_ not yet taken
  std::atomic<bool> stopping_{false};  // stop_, for the worker's unlocked check
  std::vector<std::unique_ptr<Transfer>> running_;  // worker only
  std::thread worker_;
};

}  // namespace platform
