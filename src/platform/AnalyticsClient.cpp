#include "platform/AnalyticsClient.h"

#include "platform/AnalyticsRecorder.h"

namespace platform {

void AnalyticsClient::StartAnalytics(const std::string& appId, const std::string& serverUrl, Mode mode,
                                     const std::string& timeZone) {
  AnalyticsRecorder::Instance().Start(appId, serverUrl, static_cast<int>(mode), timeZone);
}
void AnalyticsClient::Identify(const std::string& distinctId, const std::string& appId) {
  AnalyticsRecorder::Instance().Identify(distinctId, appId);
}
void AnalyticsClient::ClearSuperProperties(const std::string& appId) {
  AnalyticsRecorder::Instance().ClearSuperProperties(appId);
}
void AnalyticsClient::EnableAutoTrack(int flags, const std::string& appId) {
  AnalyticsRecorder::Instance().EnableAutoTrack(flags, appId);
}

}  // namespace platform
