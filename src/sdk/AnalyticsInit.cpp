#include "sdk/AnalyticsInit.h"

#include "core/GateConfig.h"
#include "platform/AnalyticsClient.h"
#include "platform/DeviceProfile.h"
#include "platform/GameObject.h"

void AnalyticsInit::Start() {
  std::string appId = GateConfig::GetValue("thinkingAppId").value_or("");
  auto child = platform::GameObject::Create("AnalyticsClient", transform());
  auto client = child->AddComponent<platform::AnalyticsClient>();
  client->StartAnalytics(appId, collectorUrl, platform::AnalyticsClient::Mode::Normal, "");
  client->Identify(platform::DeviceProfile::Current().deviceUniqueIdentifier);
  client->ClearSuperProperties();
  client->EnableAutoTrack(platform::AnalyticsClient::kAllAutoTrackEvents);
}
