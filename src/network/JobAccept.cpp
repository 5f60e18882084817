#include "network/JobAccept.h"

#include "network/ESocketType.h"
#include "network/SocketContext.h"
#include "network/SocketDriver.h"
#include "platform/net/RawSocket.h"

namespace Quor {

JobAccept::JobAccept(int listenid, std::shared_ptr<platform::net::RawSocket> listenfd,
                     std::shared_ptr<platform::net::RawSocket> clientfd)
    : listenid(listenid), listenfd(std::move(listenfd)), clientfd(std::move(clientfd)) {}

void JobAccept::invoke() {
  if (!clientfd) return;  // that listener has stopped accepting
  // Copied: the callback may replace itself.
  auto callback = SocketDriver::ON_ACCEPT;
  // Without a callback nobody could ever learn the new id, so the socket
  // would stay open for the rest of the run.
  if (!SocketContext::Find(listenid) || !callback) {
    clientfd->Close();
    return;
  }
  auto ctx = SocketContext::Create(ESocketType::TCP, clientfd);
  callback(listenid, ctx->id);
}

}  // namespace Quor
