#include "network/SocketContext.h"

#include "platform/net/RawSocket.h"

namespace Quor {

std::shared_ptr<SocketContext> SocketContext::Create(ESocketType type, std::shared_ptr<platform::net::RawSocket> fd) {
  auto ctx = std::make_shared<SocketContext>();
  ctx->id = ++CTX_ID;
  ctx->type = type;
  ctx->fd = std::move(fd);
  CTX_MAP[ctx->id] = ctx;
  return ctx;
}

std::shared_ptr<SocketContext> SocketContext::Find(int id) {
  auto it = CTX_MAP.find(id);
  return it == CTX_MAP.end() ? nullptr : it->second;
}

void SocketContext::Close(const std::shared_ptr<SocketContext>& ctx) {
  if (ctx) CTX_MAP.erase(ctx->id);
}

}  // namespace Quor
