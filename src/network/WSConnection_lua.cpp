#include "network/WSConnection.h"

#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelNetworkWSConnection) {
  using Oskrel::Network::IConnection;
  using Oskrel::Network::WSConnection;
  // Connect(url, port): the URL carries the port.
  Class<WSConnection>("Oskrel.Network.WSConnection").Base<IConnection>().Constructor<>();
}
