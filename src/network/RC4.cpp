#include "network/RC4.h"

#include <stdexcept>
#include <utility>

namespace Oskrel::Crypto {

RC4::RC4(const Bytes& key) : RC4(key.data(), key.size()) {}

RC4::RC4(const uint8_t* key, size_t size) {
  if (size < 1 || size > 256) throw std::invalid_argument("RC4 key must be 1 to 256 bytes");
  for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  uint8_t j = 0;
  for (int i = 0; i < 256; ++i) {
    j = static_cast<uint8_t>(j + s[i] + key[static_cast<size_t>(i) % size]);
    std::swap(s[i], s[j]);
  }
}

Bytes RC4::XORKeyStream(const Bytes& data) {
  Bytes out(data.size());
  XORKeyStream(data.data(), out.data(), data.size());
  return out;
}

void RC4::XORKeyStream(const uint8_t* in, uint8_t* out, size_t size) {
  uint8_t i = m, j = n;
  uint8_t* st = s;
  for (size_t k = 0; k < size; ++k) {
    i = static_cast<uint8_t>(i + 1);
    uint8_t si = st[i];
    j = static_cast<uint8_t>(j + si);
    uint8_t sj = st[j];
    st[i] = sj;
    st[j] = si;
    out[k] = in[k] ^ st[static_cast<uint8_t>(si + sj)];
  }
  m = i;
  n = j;
}

}  // namespace Oskrel::Crypto
