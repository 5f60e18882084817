#pragma once
// A finished socket operation, queued by the network thread and run once by
// the driver's per-frame pass on the main thread.

namespace Quor {

class SocketJob {
 public:
  virtual ~SocketJob();
  virtual void invoke();
};

}  // namespace Quor
