#pragma once
// A byte pipe over a WebSocket: one binary message per Send, one chunk per
// message received. `host` is the URL; the port is not used. Create it with
// std::make_shared.

#include <memory>
#include <vector>

#include "network/IConnection.h"

namespace platform::net {
class WebSocketClient;
}

namespace Oskrel::Network {

class WSConnection : public IConnection, public std::enable_shared_from_this<WSConnection> {
 public:
  WSConnection() = default;
  ~WSConnection() override;

  bool Connected() const override;
  bool Connect(const std::string& host, int port) override;
  void Disconnect() override;
  bool Send(const Bytes& data) override;

 private:
  using Socket = std::shared_ptr<platform::net::WebSocketClient>;
  void OnClosed(const Socket& socket);

  Socket webSocket_;
  // Sockets closing after Disconnect, kept until they report the close.
  std::vector<Socket> closing_;
};

}  // namespace Oskrel::Network
