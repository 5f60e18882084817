#pragma once

#include <memory>

#include "network/SocketJob.h"

namespace platform::net {
class RawSocket;
}

namespace Quor {

// A connect finished (succeed: connected without error).
class JobConnect : public SocketJob {
 public:
  JobConnect(int id, std::shared_ptr<platform::net::RawSocket> fd, bool succeed);
  void invoke() override;

  int id;
  std::shared_ptr<platform::net::RawSocket> fd;
  bool succeed;
};

}  // namespace Quor
