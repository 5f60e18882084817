#pragma once
// Test access to the private parts of the key exchange and the protocol.

#include "network/DH64.h"
#include "network/GosconnProtocol.h"

namespace Oskrel::Crypto {
struct DH64Access {
  static uint64_t Mul(uint64_t a, uint64_t b) { return DH64::MulModP(a, b); }
  static uint64_t Pow(uint64_t a, uint64_t b) { return DH64::PowModP(a, b); }
  static uint64_t SafePow(uint64_t a, uint64_t b) { return DH64::SafePowModP(a, b); }
};
}  // namespace Oskrel::Crypto

namespace Oskrel::Network {
struct GosconnProtocolAccess {
  static Bytes Hash(const Bytes& d) { return GosconnProtocol::Hash(d); }
  static Bytes HMAC(const Bytes& x, const Bytes& y) { return GosconnProtocol::HMAC(x, y); }
  static Crypto::RC4 NewRC4Cipher(const Bytes& s) { return GosconnProtocol::NewRC4Cipher(s); }
  static Bytes LE64(uint64_t v) { return GosconnProtocol::ToLittleEndianUInt64(v); }
  static Bytes ToBigEndian(Bytes d) { return GosconnProtocol::ToBigEndian(std::move(d)); }
  static void PinPrivateKey(GosconnProtocol& p, uint64_t key) {
    p.keySource_ = [key] { return key; };
  }
  static int64_t SendBytes(const GosconnProtocol& p) { return p.sendBytes_; }
  static int64_t RecvBytes(const GosconnProtocol& p) { return p.recvBytes_; }
  static GosconnProtocol::HandshakeType Type(const GosconnProtocol& p) { return p.handshakeType_; }
};
}  // namespace Oskrel::Network
