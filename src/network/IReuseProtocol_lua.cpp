#include "network/IReuseProtocol.h"

#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelNetworkIReuseProtocol) {
  using Oskrel::Network::IReuseProtocol;
  Class<IReuseProtocol>("Oskrel.Network.IReuseProtocol")
      .Property("Handshaked", &IReuseProtocol::Handshaked)
      .Event("HandshakeCompleted", &IReuseProtocol::HandshakeCompleted)
      .Event("ReuseFailed", &IReuseProtocol::ReuseFailed)
      .Method("OnConnected", &IReuseProtocol::OnConnected)
      .Method("ProcessSendData", &IReuseProtocol::ProcessSendData)
      // nil while a handshake answer is still incomplete.
      .Method("ProcessRecvData", &IReuseProtocol::ProcessRecvData);
}
