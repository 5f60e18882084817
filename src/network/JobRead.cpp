#include "network/JobRead.h"

#include <algorithm>

#include "network/ESocketLimit.h"
#include "network/SocketContext.h"
#include "network/SocketDriver.h"
#include "platform/net/RawSocket.h"

namespace Quor {

JobRead::JobRead(int id, std::shared_ptr<platform::net::RawSocket> fd, std::optional<Oskrel::Bytes> data,
                 int bufferSize)
    : id(id),
      fd(std::move(fd)),
      buffer(std::move(data)),
      bufferSize(bufferSize),
      readSize(buffer ? static_cast<int>(buffer->size()) : 0) {}

void JobRead::invoke() {
  auto ctx = SocketContext::Find(id);
  if (!ctx) return;
  ctx->expiryRead = SocketContext::kNoLimit;
  ctx->readPending = false;
  // A full buffer doubles the next receive, anything less (a failure too)
  // halves it.
  constexpr int kMin = static_cast<int>(ESocketLimit::ReadBufferMin);
  constexpr int kMax = static_cast<int>(ESocketLimit::ReadBufferMax);
  if (readSize == bufferSize) ctx->bufferSize = std::min(2 * readSize, kMax);
  else ctx->bufferSize = std::max(bufferSize / 2, kMin);
  auto callback = SocketDriver::ON_READ;
  if (callback) callback(id, buffer);
}

}  // namespace Quor
