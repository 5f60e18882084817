#include "core/utils/GraphicUtils.h"

#include "platform/DeviceProfile.h"

namespace Quor::Utils {

bool GraphicUtils::IsSupportTextrueFormat(int textrueFormat) {
  return platform::DeviceProfile::Current().supportedTextureFormats.count(textrueFormat) > 0;
}

bool GraphicUtils::IsSupportTextrueFormatASTC() {
  constexpr int kAstc4x4 = 48, kAstc10x10 = 52;
  for (int f = kAstc4x4; f <= kAstc10x10; ++f)
    if (!IsSupportTextrueFormat(f)) return false;
  return true;
}

bool GraphicUtils::IsSupportGPUInstancing() {
  return platform::DeviceProfile::Current().supportsInstancing;
}

}  // namespace Quor::Utils
