#include "network/SocketContext.h"

#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorSocketContext) {
  using Quor::SocketContext;
  // Read-only: the driver owns every field.
  Class<SocketContext>("Quor.SocketContext")
      .Property("id", [](const SocketContext& c) { return c.id; })
      .Property("type", [](const SocketContext& c) { return c.type; })
      .Property("closed", [](const SocketContext& c) { return c.fd == nullptr; })
      .Property("expiryConn", [](const SocketContext& c) { return c.expiryConn; })
      .Property("expiryRead", [](const SocketContext& c) { return c.expiryRead; })
      .Property("bufferSize", [](const SocketContext& c) { return c.bufferSize; })
      .StaticProperty("CTX_ID", [] { return SocketContext::CTX_ID; })
      .Static("Find", &SocketContext::Find);
}
