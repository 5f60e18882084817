#pragma once

#include <memory>

#include "network/SocketJob.h"

namespace platform::net {
class RawSocket;
}

namespace Quor {

// An accept of a listener finished; clientfd is null when it failed.
class JobAccept : public SocketJob {
 public:
  JobAccept(int listenid, std::shared_ptr<platform::net::RawSocket> listenfd,
            std::shared_ptr<platform::net::RawSocket> clientfd);
  // Registers the client and reports it, or closes it when the listener
  // is gone (or nobody listens for accepted clients).
  void invoke() override;

  int listenid;
  std::shared_ptr<platform::net::RawSocket> listenfd;
  std::shared_ptr<platform::net::RawSocket> clientfd;
};

}  // namespace Quor
