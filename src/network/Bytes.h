#pragma once
// Byte arrays as the connection layer passes them around.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Oskrel {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace Oskrel
