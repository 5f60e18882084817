#pragma once
// 64-bit Diffie-Hellman over the prime 2^64 - 59 with generator 5. The wire
// protocol fixes the group; it protects nothing against an active attacker.

#include <cstdint>

namespace Oskrel::Crypto {

class DH64 {
 public:
  static constexpr uint64_t p = 0xFFFFFFFFFFFFFFC5ull;
  static constexpr uint64_t g = 5;

  // Non-zero, from the system's secure random source.
  static uint64_t PrivateKey();
  static uint64_t PublicKey(uint64_t privKey);
  static uint64_t Secret(uint64_t privKey, uint64_t pubKey);

 private:
  friend struct DH64Access;
  static uint64_t MulModP(uint64_t a, uint64_t b);
  static uint64_t PowModP(uint64_t a, uint64_t b);
  // Throws std::invalid_argument("must great than zero") for a zero operand.
  static uint64_t SafePowModP(uint64_t a, uint64_t b);
};

}  // namespace Oskrel::Crypto
