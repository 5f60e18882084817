#pragma once
// The current Unix time, the base part of a version text, a relative path.

#include <cstdint>
#include <string>
#include <string_view>

namespace Quor::Utils {

class Common {
 public:
  // Seconds since 1970-01-01 00:00 UTC on the platform's wall clock, rounded
  // to the nearest second with ties to even (00:00:00.5 -> 0, 00:00:01.5 -> 2).
  static std::int64_t GetTimestamp();
  // The part before the first "." ("1.2.3" -> "1"); the whole text without one.
  static std::string GetBaseVersion(std::string_view version);
  // subFullPath relative to the folder baseDirPath (note the argument order:
  // the reverse of SystemExtend::GetRelativePath).
  static std::string GetRelativePath(std::string_view baseDirPath, std::string_view subFullPath);

  // Whole seconds of a nanosecond count, rounded half to even.
  static std::int64_t RoundNanosecondsToSeconds(std::int64_t nanoseconds);
};

}  // namespace Quor::Utils
