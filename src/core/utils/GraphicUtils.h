#pragma once
// Texture-format and instancing support of the device (from the current
// platform::DeviceProfile). The misspelled names are the ones the scripts call.

namespace Quor::Utils {

class GraphicUtils {
 public:
  static bool IsSupportTextrueFormat(int textrueFormat);
  // All ASTC block sizes 4x4, 5x5, 6x6, 8x8 and 10x10 (formats 48 to 52).
  static bool IsSupportTextrueFormatASTC();
  static bool IsSupportGPUInstancing();
};

}  // namespace Quor::Utils
