#include "network/WSConnection.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/net/WebSocketClient.h"

namespace Oskrel::Network {

using platform::net::WebSocketClient;
using platform::net::WebSocketState;

WSConnection::~WSConnection() {
  if (webSocket_) webSocket_->CloseAsync();
}

bool WSConnection::Connected() const {
  return webSocket_ && webSocket_->State() == WebSocketState::Open;
}

bool WSConnection::Connect(const std::string& host, int) {
  if (webSocket_) {
    platform::Debug::LogError("WSConnection is in use");
    return false;
  }
  Socket socket = WebSocketClient::Create(host);
  std::weak_ptr<WSConnection> weak = weak_from_this();
  std::weak_ptr<WebSocketClient> weakSocket = socket;
  socket->OnOpen = [weak] {
    if (auto self = weak.lock()) self->ConnectCompleted.Raise(true);
  };
  socket->OnMessage = [weak](std::vector<uint8_t> data) {
    if (auto self = weak.lock()) self->ReadCompleted.Raise(data);
  };
  socket->OnClose = [weak, weakSocket] {
    auto self = weak.lock();
    auto s = weakSocket.lock();
    if (self && s) self->OnClosed(s);
  };
  webSocket_ = socket;
  socket->ConnectAsync();
  return true;
}

void WSConnection::OnClosed(const Socket& socket) {
  auto keep = shared_from_this();
  closing_.erase(std::remove(closing_.begin(), closing_.end(), socket), closing_.end());
  if (webSocket_ == socket) {
    webSocket_.reset();
  } else if (Connected()) {
    // An old socket's close must not mark the newer, open one lost.
    platform::Debug::LogWarning("WSConnection stale close dropped");
    return;
  }
  ConnectCompleted.Raise(false);
}

void WSConnection::Disconnect() {
  if (!webSocket_) return;
  webSocket_->CloseAsync();
  closing_.push_back(std::move(webSocket_));
  webSocket_.reset();
}

bool WSConnection::Send(const Bytes& data) {
  if (!Connected()) return false;
  webSocket_->SendAsync(data);
  WriteCompleted.Raise();
  return true;
}

}  // namespace Oskrel::Network
