#pragma once
// The game server's byte stream over TCP. Create it with std::make_shared:
// its routines hold it weakly and end silently once it is gone. They hold
// their client weakly too, since the client keeps them: only client_ owns it.

#include <memory>
#include <optional>

#include "network/IConnection.h"

namespace platform::net {
class TcpClient;
struct IpAddress;
}  // namespace platform::net

namespace Oskrel::Network {

class TcpConnection : public IConnection, public std::enable_shared_from_this<TcpConnection> {
 public:
  TcpConnection() = default;
  ~TcpConnection() override;

  bool Connected() const override;
  bool Connect(const std::string& host, int port) override;
  void Disconnect() override;
  bool Send(const Bytes& data) override;

 private:
  using Client = std::shared_ptr<platform::net::TcpClient>;
  // Names a client without owning it; still names it once it is gone.
  using ClientRef = std::weak_ptr<platform::net::TcpClient>;
  static std::optional<platform::net::IpAddress> GetIPAddress(const std::string& hostNameOrAddress,
                                                              std::string& error);
  void OnConnectResult(const ClientRef& client, const std::optional<std::string>& error);
  void StartReadLoop(const Client& client);
  // A routine of `client` ended in failure: close it, report the loss once.
  void Fail(const ClientRef& client);
  bool IsCurrent(const ClientRef& client) const;

  Client client_;
  // The client that most recently reported itself connected.
  std::weak_ptr<platform::net::TcpClient> liveClient_;
};

}  // namespace Oskrel::Network
