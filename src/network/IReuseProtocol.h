#pragma once
// The handshake-and-cipher layer between a transport and its connection.

#include <optional>
#include <string>

#include "network/Bytes.h"
#include "network/Event.h"

namespace Oskrel::Network {

class IReuseProtocol {
 public:
  virtual ~IReuseProtocol() = default;

  virtual bool Handshaked() const = 0;
  Event<> HandshakeCompleted;
  Event<> ReuseFailed;
  // Told of every connect result of the connection.
  virtual void OnConnected(bool success, const std::string& version) = 0;
  virtual Bytes ProcessSendData(const Bytes& data) = 0;
  // Plaintext for the caller, or nullopt when there is nothing for it yet.
  virtual std::optional<Bytes> ProcessRecvData(const Bytes& data) = 0;
};

}  // namespace Oskrel::Network
