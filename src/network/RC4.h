#pragma once
// The RC4 stream cipher, standard key schedule and output, nothing dropped.
// The game server's stream format requires it; it is no substitute for TLS.

#include <cstddef>
#include <cstdint>

#include "network/Bytes.h"

namespace Oskrel::Crypto {

class RC4 {
 public:
  // Throws std::invalid_argument for a key outside 1 to 256 bytes.
  explicit RC4(const Bytes& key);
  RC4(const uint8_t* key, size_t size);

  // data XOR the next key-stream bytes; the state carries over between calls.
  Bytes XORKeyStream(const Bytes& data);
  // In and out may be the same buffer.
  void XORKeyStream(const uint8_t* in, uint8_t* out, size_t size);

 private:
  // The permutation of 0..255, held in words: byte-sized entries make the
  // compiler assume every output store may alias the state.
  uint32_t s[256];
  uint32_t m = 0;  // i
  uint32_t n = 0;  // j
};

}  // namespace Oskrel::Crypto
