#include "network/Transport.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelNetworkTransport) {
  using Oskrel::Network::Transport;
  Class<Transport>("Oskrel.Network.Transport")
      .Factory([] { return Transport::Create(); })  // CS.Oskrel.Network.Transport()
      .Static("Create", &Transport::Create)
      .Constant("kReuseBufferSize", Transport::kReuseBufferSize)
      .Method("Connect", &Transport::Connect)
      .Method("Disconnect", &Transport::Disconnect)
      // Scripts hand their bytes over as a string.
      .Method("Send", [](Transport& t, const std::string& data) { t.Send(Oskrel::ToBytes(data)); })
      .Method("Close", &Transport::Close)
      .Event("ConnectCompleted", &Transport::ConnectCompleted)
      .Event("ReadCompleted", &Transport::ReadCompleted)
      .Event("ReuseFailed", &Transport::ReuseFailed);
}
