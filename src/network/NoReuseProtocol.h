#pragma once
// Pass-through protocol: no handshake, no cipher, no session.

#include "network/IReuseProtocol.h"

namespace Oskrel::Network {

class NoReuseProtocol : public IReuseProtocol {
 public:
  bool Handshaked() const override { return handshaked_; }
  void OnConnected(bool success, const std::string& version) override;
  Bytes ProcessSendData(const Bytes& data) override { return data; }
  std::optional<Bytes> ProcessRecvData(const Bytes& data) override { return data; }

 private:
  bool handshaked_ = false;
};

}  // namespace Oskrel::Network
