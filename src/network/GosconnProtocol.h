#pragma once
// The game server's reconnectable stream: a key-exchange handshake on the
// first connect, a session-reuse handshake after a loss (with the missing
// tail resent from a ring), then raw RC4 both ways with no framing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "network/DH64.h"
#include "network/IReuseProtocol.h"
#include "network/RC4.h"
#include "network/RingBuffer.h"
#include "network/SharedRC4.h"

namespace Oskrel::Network {

class GosconnProtocol : public IReuseProtocol {
 public:
  enum class HandshakeType { kNewConn = 0, kReuseConn = 1 };
  // Writes bytes to the connection; true when a write was started.
  using Sender = std::function<bool(const Bytes&)>;

  static constexpr int kPacketHeaderSize = 2;

  GosconnProtocol(int reuseBufferSize, Sender sender);

  bool Handshaked() const override { return handshaked_; }
  void OnConnected(bool success, const std::string& version) override;
  // Throws std::logic_error("not handshaked") before the first handshake.
  Bytes ProcessSendData(const Bytes& data) override;
  std::optional<Bytes> ProcessRecvData(const Bytes& data) override;

 private:
  friend struct GosconnProtocolAccess;

  static Bytes ToBigEndian(Bytes data);
  static Bytes FromBigEndian(Bytes data);
  static Bytes ToLittleEndian(Bytes data);
  static Bytes FromLittleEndian(Bytes data);
  static Bytes ToLittleEndianUInt64(uint64_t value);
  static Bytes Hash(const Bytes& data);
  static Bytes HMAC(const Bytes& x, const Bytes& y);
  static Crypto::RC4 NewRC4Cipher(const Bytes& secret);

  bool SendHandshake(std::string_view text);
  bool SendNewConnRequest(const std::string& version);
  bool SendReuseRequest();
  bool HandleNewConnAnswer(std::string_view text);
  bool HandleReuseAnswer(std::string_view text);
  std::optional<Bytes> Decrypt(const uint8_t* data, size_t size);
  void Reset();

  bool handshaked_ = false;
  HandshakeType handshakeType_ = HandshakeType::kNewConn;
  int32_t handshakeCount_ = 0;
  uint64_t privKey_ = 0;
  uint64_t session_ = 0;
  Bytes secret_;
  // Both made from one key: they share the key stream they generate.
  std::optional<Crypto::SharedRC4::Side> encodeCipher_;
  std::optional<Crypto::SharedRC4::Side> decodeCipher_;
  int64_t sendBytes_ = 0;
  int64_t recvBytes_ = 0;
  RingBuffer sendBuffer_;
  Bytes recvStream_;
  Sender sender_;
  // Source of the session's private key; tests pin it for known answers.
  std::function<uint64_t()> keySource_;
};

}  // namespace Oskrel::Network
