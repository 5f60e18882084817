#include "network/NoReuseProtocol.h"

#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelNetworkNoReuseProtocol) {
  using Oskrel::Network::IReuseProtocol;
  using Oskrel::Network::NoReuseProtocol;
  Class<NoReuseProtocol>("Oskrel.Network.NoReuseProtocol").Base<IReuseProtocol>().Constructor<>();
}
