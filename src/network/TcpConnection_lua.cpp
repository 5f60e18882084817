#include "network/TcpConnection.h"

#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelNetworkTcpConnection) {
  using Oskrel::Network::IConnection;
  using Oskrel::Network::TcpConnection;
  // Its routines hold it weakly: a script keeps a reference while it waits
  // for events.
  Class<TcpConnection>("Oskrel.Network.TcpConnection").Base<IConnection>().Constructor<>();
}
