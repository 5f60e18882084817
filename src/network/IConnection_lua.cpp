#include "network/IConnection.h"

#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelNetworkIConnection) {
  using Oskrel::Network::IConnection;
  // Both connections answer these through their base; bytes are Lua strings.
  Class<IConnection>("Oskrel.Network.IConnection")
      .Event("ConnectCompleted", &IConnection::ConnectCompleted)
      .Event("ReadCompleted", &IConnection::ReadCompleted)
      .Event("WriteCompleted", &IConnection::WriteCompleted)
      .Property("Connected", &IConnection::Connected)
      .Method("Connect", &IConnection::Connect)
      .Method("Disconnect", &IConnection::Disconnect)
      .Method("Send", &IConnection::Send);
}
