#include "network/NoReuseProtocol.h"

namespace Oskrel::Network {

void NoReuseProtocol::OnConnected(bool success, const std::string&) {
  handshaked_ = success;
  if (success) HandshakeCompleted.Raise();
}

}  // namespace Oskrel::Network
