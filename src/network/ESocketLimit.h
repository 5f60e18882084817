#pragma once

namespace Quor {

// Bounds of the adaptive receive size, in bytes.
enum class ESocketLimit { ReadBufferMin = 1024, ReadBufferMax = 65536 };

}  // namespace Quor
