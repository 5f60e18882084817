#include "network/JobConnect.h"

#include "network/SocketContext.h"
#include "network/SocketDriver.h"
#include "platform/net/RawSocket.h"

namespace Quor {

JobConnect::JobConnect(int id, std::shared_ptr<platform::net::RawSocket> fd, bool succeed)
    : id(id), fd(std::move(fd)), succeed(succeed) {}

void JobConnect::invoke() {
  auto ctx = SocketContext::Find(id);
  if (!ctx) return;
  ctx->expiryConn = SocketContext::kNoLimit;
  auto callback = SocketDriver::ON_CONNECT;
  if (callback) callback(id, succeed);
}

}  // namespace Quor
