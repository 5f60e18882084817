#pragma once
// The versions of the current update check and the update URLs, shared
// with the scripts. The URL functions are installed by the update check;
// until then they are empty and the hot-update paths that need them fail
// with an error line.

#include <functional>
#include <memory>
#include <string>

#include "hotupdate/Version.h"

namespace Quor::HotUpdate {

class VersionUtil {
 public:
  static inline std::shared_ptr<Version> LocalVersion;
  static inline std::shared_ptr<Version> InAppVersion;
  static inline std::shared_ptr<Version> RemoteVersion;  // null until an answer was read

  static inline std::function<std::string()> VersionHost;
  static inline std::function<std::string(const std::string&)> VersionHostUrl;
  static inline std::function<std::string(const std::string&)> VersionListUrl;
};

}  // namespace Quor::HotUpdate
