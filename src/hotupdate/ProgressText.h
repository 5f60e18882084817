#pragma once
// Shared text rules of the update screen and its headless display: the size
// unit ("M" above 1048576 bytes, "K" above 1024, else "B") and the whole
// percent (rounded down).

#include <cmath>
#include <cstdint>

namespace Quor::HotUpdate {

struct ByteUnit {
  double divisor;
  const char* suffix;
};

inline ByteUnit UnitFor(double bytes) {
  if (bytes > 1048576) return {1048576, "M"};
  if (bytes > 1024) return {1024, "K"};
  return {1, "B"};
}

// The epsilon keeps 29 of 100 at 29 where the product lands just below.
inline std::int64_t WholePercent(double fraction) {
  return static_cast<std::int64_t>(std::floor(fraction * 100 + 1e-9));
}

}  // namespace Quor::HotUpdate
