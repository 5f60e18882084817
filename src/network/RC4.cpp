#include "network/RC4.h"

#include <bit>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace Oskrel::Crypto {

RC4::RC4(const Bytes& key) : RC4(key.data(), key.size()) {}

RC4::RC4(const uint8_t* key, size_t size) {
  if (size < 1 || size > 256) throw std::invalid_argument("RC4 key must be 1 to 256 bytes");
  for (uint32_t i = 0; i < 256; ++i) s[i] = i;
  uint32_t j = 0;
  for (uint32_t i = 0; i < 256; ++i) {
    j = (j + s[i] + key[i % size]) & 255;
    std::swap(s[i], s[j]);
  }
}

Bytes RC4::XORKeyStream(const Bytes& data) {
  Bytes out(data.size());
  XORKeyStream(data.data(), out.data(), data.size());
  return out;
}

void RC4::XORKeyStream(const uint8_t* in, uint8_t* out, size_t size) {
  uint32_t i = m, j = n;
  uint32_t* st = s;
  auto next = [&]() -> uint32_t {
    i = (i + 1) & 255;
    uint32_t si = st[i];
    j = (j + si) & 255;
    uint32_t sj = st[j];
    st[i] = sj;
    st[j] = si;
    return st[(si + sj) & 255];
  };
  size_t k = 0;
  // Eight key-stream bytes per 64-bit XOR.
  for (; k + 8 <= size; k += 8) {
    uint64_t ks = 0;
#pragma GCC unroll 8
    for (int b = 0; b < 8; ++b) ks |= static_cast<uint64_t>(next()) << (8 * b);
    uint64_t word;
    std::memcpy(&word, in + k, 8);
    if constexpr (std::endian::native == std::endian::big) ks = __builtin_bswap64(ks);
    word ^= ks;
    std::memcpy(out + k, &word, 8);
  }
  for (; k < size; ++k) out[k] = in[k] ^ static_cast<uint8_t>(next());
  m = i;
  n = j;
}

}  // namespace Oskrel::Crypto
