#include "network/Transport.h"

#include <stdexcept>

#include "network/GosconnProtocol.h"
#include "network/TcpConnection.h"

namespace Oskrel::Network {

Transport::Transport() = default;

Transport::~Transport() {
  if (connection_) connection_->Disconnect();
}

std::shared_ptr<Transport> Transport::Create() {
  std::shared_ptr<Transport> t(new Transport());
  t->Wire();
  return t;
}

void Transport::Wire() {
  sendStream_.emplace();
  auto connection = std::make_shared<TcpConnection>();
  connection_ = connection;
  std::weak_ptr<IConnection> weakConn = connection_;
  GosconnProtocol::Sender sender = [weakConn](const Bytes& data) {
    auto c = weakConn.lock();
    return c && c->Send(data);
  };
  reuseProtocol_ = std::make_shared<GosconnProtocol>(kReuseBufferSize, std::move(sender));

  std::weak_ptr<Transport> weak = weak_from_this();
  // Each handler keeps the transport alive for its own duration, since a
  // script reacting to an event may drop the last owner.
  auto live = [weak]() -> std::shared_ptr<Transport> {
    auto t = weak.lock();
    return t && !t->closed_ ? t : nullptr;
  };
  reuseProtocol_->HandshakeCompleted.Add([live] {
    if (auto t = live()) t->FlushSendStream();
  });
  reuseProtocol_->ReuseFailed.Add([live] {
    if (auto t = live()) t->ReuseFailed.Raise();
  });
  connection_->ConnectCompleted.Add([live](bool success) {
    auto t = live();
    if (!t) return;
    t->hasDataInSending_ = false;
    t->reuseProtocol_->OnConnected(success, t->version_);
    if (!t->closed_) t->ConnectCompleted.Raise(success);
  });
  connection_->ReadCompleted.Add([live](const Bytes& data) {
    auto t = live();
    if (!t) return;
    auto plain = t->reuseProtocol_->ProcessRecvData(data);
    if (plain && !t->closed_) t->ReadCompleted.Raise(*plain);
  });
  connection_->WriteCompleted.Add([live] {
    auto t = live();
    if (!t) return;
    t->hasDataInSending_ = false;
    t->FlushSendStream();
  });
}

void Transport::CheckOpen() const {
  if (closed_) throw std::logic_error("Transport is closed");
}

bool Transport::Connect(const std::string& host, int port, const std::string& version) {
  CheckOpen();
  version_ = version;
  return connection_->Connect(host, port);
}

void Transport::Disconnect() {
  CheckOpen();
  connection_->Disconnect();
}

void Transport::Send(const Bytes& data) {
  CheckOpen();
  sendStream_->insert(sendStream_->end(), data.begin(), data.end());
  FlushSendStream();
}

void Transport::FlushSendStream() {
  if (closed_ || hasDataInSending_ || !connection_->Connected() || !reuseProtocol_->Handshaked() ||
      sendStream_->empty())
    return;
  Bytes plain;
  plain.swap(*sendStream_);
  Bytes out = reuseProtocol_->ProcessSendData(plain);
  hasDataInSending_ = true;
  connection_->Send(out);
}

void Transport::Close() {
  if (closed_) return;
  closed_ = true;
  if (connection_) {
    connection_->ConnectCompleted.Clear();
    connection_->ReadCompleted.Clear();
    connection_->WriteCompleted.Clear();
    connection_->Disconnect();
    connection_.reset();
  }
  reuseProtocol_->HandshakeCompleted.Clear();
  reuseProtocol_->ReuseFailed.Clear();
  sendStream_.reset();
}

}  // namespace Oskrel::Network
