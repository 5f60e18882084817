#pragma once

namespace Quor {

// Socket kinds of the scripts' socket driver; only TCP is implemented.
enum class ESocketType { TCP = 1, UDP = 2 };

}  // namespace Quor
