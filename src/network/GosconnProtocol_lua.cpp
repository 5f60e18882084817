#include "network/GosconnProtocol.h"

#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelNetworkGosconnProtocol) {
  using Oskrel::Network::GosconnProtocol;
  using Oskrel::Network::IReuseProtocol;
  // Only the interface's members: the key, the session and the ciphers stay
  // native. The sender is a script function (bytes) -> bool; nil starts no
  // handshake.
  Class<GosconnProtocol>("Oskrel.Network.GosconnProtocol")
      .Base<IReuseProtocol>()
      .Constructor<int, GosconnProtocol::Sender>()
      .Constant("kPacketHeaderSize", GosconnProtocol::kPacketHeaderSize);
  Enum<GosconnProtocol::HandshakeType>("Oskrel.Network.GosconnProtocol.HandshakeType")
      .Value("kNewConn", GosconnProtocol::HandshakeType::kNewConn)
      .Value("kReuseConn", GosconnProtocol::HandshakeType::kReuseConn);
}
