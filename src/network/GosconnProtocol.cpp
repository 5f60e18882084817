#include "network/GosconnProtocol.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <stdexcept>
#include <vector>

#include "network/DH64.h"
#include "platform/Log.h"
#include "platform/Md5.h"

namespace Oskrel::Network {

namespace {

constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const Bytes& data) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < data.size(); i += 3) {
    uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out += kB64[v >> 18];
    out += kB64[(v >> 12) & 63];
    out += kB64[(v >> 6) & 63];
    out += kB64[v & 63];
  }
  if (i + 1 == data.size()) {
    uint32_t v = data[i] << 16;
    out += kB64[v >> 18];
    out += kB64[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == data.size()) {
    uint32_t v = (data[i] << 16) | (data[i + 1] << 8);
    out += kB64[v >> 18];
    out += kB64[(v >> 12) & 63];
    out += kB64[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

int B64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Standard alphabet, padding required; anything else is refused.
std::optional<Bytes> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + k];
      if (c == '=' && last && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0) return std::nullopt;  // data after padding
      v[k] = B64Value(c);
      if (v[k] < 0) return std::nullopt;
    }
    uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(n));
  }
  return out;
}

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

// Decimal with optional surrounding white space and sign, no overflow.
template <class T>
bool ParseDecimal(std::string_view s, T& out) {
  constexpr std::string_view ws = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return false;
  s = s.substr(b, s.find_last_not_of(ws) - b + 1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

void Refused(std::string_view reason) {
  platform::Debug::LogWarning("GosconnProtocol handshake refused (" + std::string(reason) + ")");
}

}  // namespace

GosconnProtocol::GosconnProtocol(int reuseBufferSize, Sender sender)
    : sendBuffer_(reuseBufferSize), sender_(std::move(sender)), keySource_(&Crypto::DH64::PrivateKey) {}

Bytes GosconnProtocol::ToBigEndian(Bytes data) {
  if constexpr (std::endian::native == std::endian::little) std::reverse(data.begin(), data.end());
  return data;
}
Bytes GosconnProtocol::FromBigEndian(Bytes data) { return ToBigEndian(std::move(data)); }
Bytes GosconnProtocol::ToLittleEndian(Bytes data) {
  if constexpr (std::endian::native == std::endian::big) std::reverse(data.begin(), data.end());
  return data;
}
Bytes GosconnProtocol::FromLittleEndian(Bytes data) { return ToLittleEndian(std::move(data)); }

Bytes GosconnProtocol::ToLittleEndianUInt64(uint64_t value) {
  Bytes out(8);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
  return out;
}

namespace {
uint64_t FromLittleEndianUInt64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
}  // namespace

Bytes GosconnProtocol::Hash(const Bytes& data) {
  uint32_t h1 = 5381, h2 = 1315423911u;
  for (uint8_t b : data) {
    h1 = h1 * 33 + b;
    h2 ^= (h2 >> 2) + (h2 << 5) + b;
  }
  Bytes out(8);
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<uint8_t>(h1 >> (8 * i));
    out[4 + i] = static_cast<uint8_t>(h2 >> (8 * i));
  }
  return out;
}

// Not standard HMAC: MD5 over (x||y) three times, halves folded by XOR.
Bytes GosconnProtocol::HMAC(const Bytes& x, const Bytes& y) {
  if (x.size() != 8 || y.size() != 8) throw std::invalid_argument("argument out of range");
  uint8_t buf[48];
  std::copy(x.begin(), x.end(), buf);
  std::copy(y.begin(), y.end(), buf + 8);
  std::copy(buf, buf + 16, buf + 16);
  std::copy(buf, buf + 16, buf + 32);
  platform::Md5 md5;
  md5.Update(buf, sizeof buf);
  const auto d = md5.Final();
  Bytes out(8);
  for (int i = 0; i < 8; ++i) out[i] = d[i] ^ d[8 + i];
  return out;
}

Crypto::RC4 GosconnProtocol::NewRC4Cipher(const Bytes& secret) {
  Bytes key;
  key.reserve(32);
  for (uint64_t k = 0; k < 4; ++k) {
    Bytes part = HMAC(secret, ToLittleEndianUInt64(k));
    key.insert(key.end(), part.begin(), part.end());
  }
  return Crypto::RC4(key);
}

void GosconnProtocol::OnConnected(bool success, const std::string& version) {
  handshaked_ = false;
  // A half-received answer of an earlier connection must not prefix this one's.
  recvStream_.clear();
  if (!success) return;
  bool started = handshakeType_ == HandshakeType::kReuseConn ? SendReuseRequest()
                                                              : SendNewConnRequest(version);
  if (!started) Reset();
}

bool GosconnProtocol::SendHandshake(std::string_view text) {
  if (text.size() > 0xFFFF) {
    platform::Debug::LogWarning("GosconnProtocol handshake request too long");
    return false;
  }
  Bytes frame;
  frame.reserve(kPacketHeaderSize + text.size());
  frame.push_back(static_cast<uint8_t>(text.size() >> 8));
  frame.push_back(static_cast<uint8_t>(text.size()));
  frame.insert(frame.end(), text.begin(), text.end());
  return sender_ && sender_(frame);
}

bool GosconnProtocol::SendNewConnRequest(const std::string& version) {
  privKey_ = keySource_();
  uint64_t pub = Crypto::DH64::PublicKey(privKey_);
  std::string text = "0\n" + Base64Encode(ToLittleEndianUInt64(pub)) + "\n\n\n" + version;
  return SendHandshake(text);
}

bool GosconnProtocol::SendReuseRequest() {
  ++handshakeCount_;
  std::string t = std::to_string(session_) + "\n" + std::to_string(handshakeCount_) + "\n" +
                  std::to_string(recvBytes_) + "\n";
  Bytes digest = HMAC(Hash(ToBytes(t)), secret_);
  return SendHandshake(t + Base64Encode(digest));
}

bool GosconnProtocol::HandleNewConnAnswer(std::string_view text) {
  auto parts = SplitLines(text);
  uint64_t session = 0;
  if (parts.size() != 2) return Refused("line count"), false;
  if (!ParseDecimal(parts[0], session)) return Refused("session id"), false;
  auto key = Base64Decode(parts[1]);
  if (!key || key->size() < 8) return Refused("server key encoding"), false;
  uint64_t serverKey = FromLittleEndianUInt64(key->data());
  if (serverKey == 0) return Refused("server key"), false;
  session_ = session;
  secret_ = ToLittleEndianUInt64(Crypto::DH64::Secret(privKey_, serverKey));
  auto [encode, decode] = Crypto::SharedRC4::Pair(NewRC4Cipher(secret_));
  encodeCipher_.emplace(std::move(encode));
  decodeCipher_.emplace(std::move(decode));
  handshakeType_ = HandshakeType::kReuseConn;
  return true;
}

bool GosconnProtocol::HandleReuseAnswer(std::string_view text) {
  auto reuseRefused = [](std::string_view reason) {
    platform::Debug::LogWarning("GosconnProtocol reuse refused (" + std::string(reason) + ")");
    return false;
  };
  auto parts = SplitLines(text);
  int64_t received = 0;
  int32_t code = 0;
  if (parts.size() != 2 || !ParseDecimal(parts[0], received) || !ParseDecimal(parts[1], code))
    return reuseRefused("malformed answer");
  if (code != 200) return reuseRefused("code " + std::to_string(code));
  // A negative count would make the missing length overflow.
  if (received < 0 || received > sendBytes_) return reuseRefused("received count out of range");
  if (received == sendBytes_) return true;
  int64_t missing = sendBytes_ - received;
  if (missing > sendBuffer_.Length()) return reuseRefused("resend window exceeded");
  auto tail = sendBuffer_.Read(static_cast<int>(missing));
  if (!tail) return reuseRefused("resend window exceeded");
  if (!sender_ || !sender_(*tail)) return reuseRefused("resend not started");
  return true;
}

std::optional<Bytes> GosconnProtocol::Decrypt(const uint8_t* data, size_t size) {
  recvBytes_ += static_cast<int64_t>(size);
  Bytes out(size);
  decodeCipher_->XORKeyStream(data, out.data(), size);
  return out;
}

std::optional<Bytes> GosconnProtocol::ProcessRecvData(const Bytes& data) {
  if (handshaked_) return Decrypt(data.data(), data.size());

  recvStream_.insert(recvStream_.end(), data.begin(), data.end());
  if (recvStream_.size() < static_cast<size_t>(kPacketHeaderSize)) return std::nullopt;
  size_t len = (static_cast<size_t>(recvStream_[0]) << 8) | recvStream_[1];
  if (recvStream_.size() - kPacketHeaderSize < len) return std::nullopt;

  std::string_view text(reinterpret_cast<const char*>(recvStream_.data()) + kPacketHeaderSize, len);
  bool utf8 = IsValidUtf8(text);
  if (handshakeType_ == HandshakeType::kReuseConn) {
    bool accepted = utf8 ? HandleReuseAnswer(text) : (platform::Debug::LogWarning(
                                                          "GosconnProtocol reuse refused (not UTF-8)"),
                                                      false);
    if (!accepted) {
      Reset();
      ReuseFailed.Raise();
      return std::nullopt;
    }
  } else {
    bool accepted = utf8 ? HandleNewConnAnswer(text) : (Refused("not UTF-8"), false);
    if (!accepted) {
      Reset();
      return std::nullopt;
    }
  }

  // Ciphertext that arrived with the answer belongs to the stream; keep it
  // out of the buffer before handlers run, since they may send or reset.
  Bytes rest(recvStream_.begin() + kPacketHeaderSize + static_cast<std::ptrdiff_t>(len), recvStream_.end());
  recvStream_.clear();
  handshaked_ = true;
  HandshakeCompleted.Raise();
  if (rest.empty() || !handshaked_ || !decodeCipher_) return std::nullopt;
  return Decrypt(rest.data(), rest.size());
}

Bytes GosconnProtocol::ProcessSendData(const Bytes& data) {
  if (!encodeCipher_) throw std::logic_error("not handshaked");
  Bytes out(data.size());
  encodeCipher_->XORKeyStream(data.data(), out.data(), data.size());
  sendBytes_ += static_cast<int64_t>(out.size());
  sendBuffer_.Write(out);
  return out;
}

void GosconnProtocol::Reset() {
  handshakeType_ = HandshakeType::kNewConn;
  handshakeCount_ = 0;
  encodeCipher_.reset();
  decodeCipher_.reset();
  sendBytes_ = 0;
  recvBytes_ = 0;
  sendBuffer_.Clear();
  recvStream_.clear();
  handshaked_ = false;
}

}  // namespace Oskrel::Network
