#include "core/utils/Common.h"

#include "core/utils/SystemExtend.h"
#include "platform/WallClock.h"

namespace Quor::Utils {

std::int64_t Common::RoundNanosecondsToSeconds(std::int64_t ns) {
  constexpr std::int64_t kPerSecond = 1'000'000'000;
  // Floor division, so negative instants (before 1970) round the same way.
  std::int64_t q = ns / kPerSecond;
  std::int64_t r = ns % kPerSecond;
  if (r < 0) {
    r += kPerSecond;
    --q;
  }
  if (r * 2 > kPerSecond || (r * 2 == kPerSecond && (q & 1) != 0)) ++q;
  return q;
}

std::int64_t Common::GetTimestamp() {
  // Whole seconds: the coarse clock serves (the asset cache stamps every use).
  return RoundNanosecondsToSeconds(platform::WallClock::UtcNowCoarseNanoseconds());
}

std::string Common::GetBaseVersion(std::string_view version) {
  return std::string(version.substr(0, version.find('.')));
}

std::string Common::GetRelativePath(std::string_view baseDirPath, std::string_view subFullPath) {
  return SystemExtend::GetRelativePath(subFullPath, baseDirPath);
}

}  // namespace Quor::Utils
