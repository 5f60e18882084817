#include "network/DH64.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace Oskrel::Crypto {

uint64_t DH64::PrivateKey() {
  uint64_t key = 0;
  while (key == 0) {
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&key), sizeof key) != 1)
      throw std::runtime_error("DH64: secure random source failed");
  }
  return key;
}

uint64_t DH64::PublicKey(uint64_t privKey) { return SafePowModP(g, privKey); }

uint64_t DH64::Secret(uint64_t privKey, uint64_t pubKey) { return SafePowModP(pubKey, privKey); }

// a*b mod p by doubling, all in 64 bits; needs a < p.
uint64_t DH64::MulModP(uint64_t a, uint64_t b) {
  if (b == 0) return 0;
  uint64_t sum = 0;
  for (;;) {
    uint64_t c = p - a;
    if (b & 1) sum = sum < c ? sum + a : sum - c;
    if (b < 2) return sum;
    b >>= 1;
    a = a < c ? a * 2 : a * 2 - p;
  }
}

uint64_t DH64::PowModP(uint64_t a, uint64_t b) {
  if (b == 1) return a;
  uint64_t t = PowModP(a, b >> 1);
  uint64_t r = MulModP(t, t);
  if (b & 1) r = MulModP(r, a);
  return r;
}

uint64_t DH64::SafePowModP(uint64_t a, uint64_t b) {
  if (a == 0 || b == 0) throw std::invalid_argument("must great than zero");
  if (a > p) a -= p;
  return PowModP(a, b);
}

}  // namespace Oskrel::Crypto
