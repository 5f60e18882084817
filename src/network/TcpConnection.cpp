#include "network/TcpConnection.h"

#include <exception>

#include "platform/Log.h"
#include "platform/net/TcpClient.h"

namespace Oskrel::Network {

using platform::net::IpAddress;
using platform::net::TcpClient;

TcpConnection::~TcpConnection() {
  if (client_) client_->Close();
}

bool TcpConnection::Connected() const { return client_ && client_->Connected(); }

std::optional<IpAddress> TcpConnection::GetIPAddress(const std::string& hostNameOrAddress,
                                                     std::string& error) {
  auto list = platform::net::ResolveHost(hostNameOrAddress, error);
  if (list.empty()) return std::nullopt;
  for (const auto& a : list)
    if (a.ipv6) return a;
  return list.front();
}

bool TcpConnection::Connect(const std::string& host, int port) {
  if (client_) {
    platform::Debug::LogWarning("TcpConnection is in use");
    return false;
  }
  if (port < 0 || port > 65535) {
    platform::Debug::LogWarning("TcpConnection port out of range " + std::to_string(port));
    return false;
  }
  std::string error;
  auto address = GetIPAddress(host, error);
  if (!address) {
    platform::Debug::LogWarning("GetIPAddress " + error);
    return false;
  }
  Client client = TcpClient::Create(address->ipv6);
  client_ = client;
  std::weak_ptr<TcpConnection> weak = weak_from_this();
  ClientRef ref = client;
  client->ConnectAsync(*address, static_cast<uint16_t>(port),
                       [weak, ref](const std::optional<std::string>& err) {
                         if (auto self = weak.lock()) self->OnConnectResult(ref, err);
                       });
  return true;
}

bool TcpConnection::IsCurrent(const ClientRef& client) const {
  return client_ && !client.owner_before(client_) && !client_.owner_before(client);
}

void TcpConnection::OnConnectResult(const ClientRef& ref, const std::optional<std::string>& error) {
  if (error) {
    platform::Debug::LogWarning("TcpConnection.ConnectAsync " + *error);
    Fail(ref);
    return;
  }
  // A client dropped meanwhile reports its attempt as canceled, so a success
  // always finds it alive; this only guards that promise.
  Client client = ref.lock();
  if (!client) {
    Fail(ref);
    return;
  }
  liveClient_ = client;
  try {
    ConnectCompleted.Raise(true);
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("TcpConnection.ConnectAsync ") + e.what());
    Fail(ref);
    return;
  }
  StartReadLoop(client);
}

void TcpConnection::StartReadLoop(const Client& client) {
  std::weak_ptr<TcpConnection> weak = weak_from_this();
  // A handler error ends the loop; the client's own end report then follows
  // and must not raise a second loss.
  auto ended = std::make_shared<bool>(false);
  ClientRef ref = client;
  client->StartReading(
      [weak, ref, ended](std::vector<uint8_t> data) {
        auto self = weak.lock();
        if (!self || *ended) return;
        try {
          self->ReadCompleted.Raise(data);
        } catch (const std::exception& e) {
          *ended = true;
          platform::Debug::LogWarning(std::string("TcpConnection.ReadAsync ") + e.what());
          self->Fail(ref);
        }
      },
      [weak, ref, ended](const std::optional<std::string>& err) {
        auto self = weak.lock();
        if (!self || *ended) return;
        *ended = true;
        if (err) platform::Debug::LogWarning("TcpConnection.ReadAsync " + *err);
        self->Fail(ref);
      });
}

void TcpConnection::Fail(const ClientRef& client) {
  auto keep = shared_from_this();
  // A client already gone closed itself on the way out.
  if (auto c = client.lock()) c->Close();
  if (IsCurrent(client)) client_.reset();
  // A later client already reported itself connected: this loss is not its.
  if (client_ && liveClient_.lock() == client_) {
    platform::Debug::LogWarning("TcpConnection stale loss dropped");
    return;
  }
  try {
    ConnectCompleted.Raise(false);
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("TcpConnection handler error ") + e.what());
  }
}

void TcpConnection::Disconnect() {
  if (!client_) return;
  client_->Close();
  client_.reset();
}

bool TcpConnection::Send(const Bytes& data) {
  if (!client_ || !client_->Connected()) return false;
  std::weak_ptr<TcpConnection> weak = weak_from_this();
  client_->WriteAsync(data, [weak](const std::optional<std::string>& err) {
    auto self = weak.lock();
    if (!self) return;
    if (err) {
      platform::Debug::LogWarning("TcpConnection.WriteAsync " + *err);
      return;
    }
    try {
      self->WriteCompleted.Raise();
    } catch (const std::exception& e) {
      platform::Debug::LogWarning(std::string("TcpConnection.WriteAsync ") + e.what());
    }
  });
  return true;
}

}  // namespace Oskrel::Network
