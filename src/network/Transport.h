#pragma once
// Joins a TCP connection with the game server's handshake-and-cipher layer
// and keeps the plaintext send queue, with at most one write of its own in
// flight. Created through Create(): its handlers hold it weakly.

#include <memory>
#include <optional>
#include <string>

#include "network/Bytes.h"
#include "network/Event.h"

namespace Oskrel::Network {

class IConnection;
class IReuseProtocol;

class Transport : public std::enable_shared_from_this<Transport> {
 public:
  static constexpr int kReuseBufferSize = 65536;

  static std::shared_ptr<Transport> Create();
  ~Transport();
  Transport(const Transport&) = delete;
  Transport& operator=(const Transport&) = delete;

  Event<bool> ConnectCompleted;
  Event<const Bytes&> ReadCompleted;
  Event<> ReuseFailed;

  // On a closed transport these throw std::logic_error("Transport is closed").
  bool Connect(const std::string& host, int port, const std::string& version);
  void Disconnect();
  void Send(const Bytes& data);
  // Disconnects and drops the parts; a closed transport raises no events.
  void Close();
  bool IsClosed() const { return closed_; }

 private:
  Transport();
  void Wire();
  void FlushSendStream();
  void CheckOpen() const;

  std::shared_ptr<IConnection> connection_;
  std::shared_ptr<IReuseProtocol> reuseProtocol_;
  std::optional<Bytes> sendStream_;
  bool hasDataInSending_ = false;
  std::string version_;
  bool closed_ = false;
};

}  // namespace Oskrel::Network
