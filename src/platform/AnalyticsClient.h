#pragma once
// The analytics library's client component. Its calls go to the process's
// AnalyticsRecorder: nothing leaves the process.

#include <string>

#include "platform/MonoBehaviour.h"

namespace platform {

class AnalyticsClient : public MonoBehaviour {
  QUOR_OBJECT(platform::AnalyticsClient, "Engine.AnalyticsClient", MonoBehaviour)
 public:
  enum class Mode { Normal = 0, Debug = 1, DebugOnly = 2 };
  // Flag set of every automatic event kind.
  static constexpr int kAllAutoTrackEvents = 243;

  // An empty time zone is the device's local one.
  void StartAnalytics(const std::string& appId, const std::string& serverUrl, Mode mode = Mode::Normal,
                      const std::string& timeZone = {});
  // The default instance is the one started first ("" below).
  void Identify(const std::string& distinctId, const std::string& appId = {});
  void ClearSuperProperties(const std::string& appId = {});
  void EnableAutoTrack(int flags, const std::string& appId = {});
};

}  // namespace platform
