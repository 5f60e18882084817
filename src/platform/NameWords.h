#pragma once
// Hashing and comparing short names eight bytes at a time, for the lookup
// tables of bundles and the loader. Names are short and many share long
// prefixes ("ui/panels/...", digests of one length): folded products of
// whole words spread them, and comparing words in line costs less than a
// call to memcmp per name. `fold` maps each word before it is used: the
// identity, or a case fold such as LowerWord.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

struct SameWord {
  std::uint64_t operator()(std::uint64_t w) const { return w; }
};

// Eight bytes with ASCII capitals made lower case; other bytes unchanged.
inline std::uint64_t LowerWord(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  const std::uint64_t low7 = w & (0x7F * ones);
  const std::uint64_t atLeastA = low7 + (0x80 - 'A') * ones;   // top bit: byte >= 'A'
  const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * ones;  // top bit: byte > 'Z'
  const std::uint64_t capital = (atLeastA ^ pastZ) & ~w & (0x80 * ones);
  return w | (capital >> 2);
}

namespace detail {
// The last n (< 8) bytes as one word, byte by byte: a call to memcpy costs
// more than the hash.
inline std::uint64_t TailWord(const char* p, size_t n) {
  std::uint64_t w = 0;
  for (size_t i = 0; i < n; ++i) w |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
  return w;
}

inline std::uint64_t Word(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// Both halves of the full product folded together: one multiply mixes
// every bit of either side into the whole word.
inline std::uint64_t FoldedProduct(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}
}  // namespace detail

// Sixteen bytes per multiply, the last sixteen overlapping the ones before:
// a chain of one multiply per word made the hash the slowest step of a
// lookup. Names of one length that differ anywhere give different inputs.
// In line at every lookup: called, it cost as much as it computes.
template <class Fold = SameWord>
inline __attribute__((always_inline)) std::uint64_t HashWords(std::string_view s, Fold fold = {}) {
  constexpr std::uint64_t k0 = 0x9E3779B97F4A7C15ull, k1 = 0xBF58476D1CE4E5B9ull, k2 = 0x94D049BB133111EBull;
  const char* p = s.data();
  const size_t n = s.size();
  std::uint64_t seed = k0 ^ (n * k2);
  std::uint64_t a = 0, b = 0;
  if (n <= 16) {
    if (n >= 8) {
      a = fold(detail::Word(p));
      b = fold(detail::Word(p + n - 8));
    } else if (n > 0) {
      a = fold(detail::TailWord(p, n));
    }
  } else {
    size_t i = 0;
    for (; i + 16 < n; i += 16) seed = detail::FoldedProduct(fold(detail::Word(p + i)) ^ k1, fold(detail::Word(p + i + 8)) ^ seed);
    a = fold(detail::Word(p + n - 16));
    b = fold(detail::Word(p + n - 8));
  }
  return detail::FoldedProduct(a ^ k1, b ^ seed);
}

// Equal after folding, word by word (the last eight overlapping).
template <class Fold = SameWord>
bool SameWords(std::string_view a, std::string_view b, Fold fold = {}) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  auto same = [&](std::uint64_t x, std::uint64_t y) { return x == y || fold(x) == fold(y); };
  if (n < 8) return same(detail::TailWord(p, n), detail::TailWord(q, n));
  std::uint64_t x, y;
  for (size_t i = 0; i + 8 <= n; i += 8) {
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    if (!same(x, y)) return false;
  }
  std::memcpy(&x, p + n - 8, 8);
  std::memcpy(&y, q + n - 8, 8);
  return same(x, y);
}

}  // namespace platform
