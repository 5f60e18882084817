#pragma once
// One entry of a version list: a file under the persistent root and where
// to download it.

#include <cstdint>
#include <string>

namespace Quor::HotUpdate {

struct FileVersion {
  std::string Name;  // path relative to the persistent root
  std::string Url;   // download address
  std::string MD5;   // 32 lower-case hexadecimal digits
  std::int64_t Size = 0;
  int Priority = 0;  // download order key

  friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

}  // namespace Quor::HotUpdate
