#include "platform/AnalyticsRecorder.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Redact.h"

namespace platform {

AnalyticsRecorder& AnalyticsRecorder::Instance() {
  static AnalyticsRecorder* r = new AnalyticsRecorder();
  return *r;
}

void AnalyticsRecorder::Add(Call c) {
  std::lock_guard<std::mutex> lock(mu_);
  calls_.push_back(std::move(c));
}

void AnalyticsRecorder::Start(std::string_view appId, std::string_view serverUrl, int mode,
                              std::string_view timeZone) {
  Add({.kind = CallKind::Start, .appId = std::string(appId), .text = std::string(serverUrl), .mode = mode,
       .timeZone = std::string(timeZone)});
}

void AnalyticsRecorder::Identify(std::string_view distinctId, std::string_view appId) {
  Add({.kind = CallKind::Identify, .appId = std::string(appId), .text = std::string(distinctId)});
}

void AnalyticsRecorder::ClearSuperProperties(std::string_view appId) {
  Add({.kind = CallKind::ClearSuperProperties, .appId = std::string(appId)});
}

void AnalyticsRecorder::EnableAutoTrack(int flags, std::string_view appId) {
  Add({.kind = CallKind::EnableAutoTrack, .appId = std::string(appId), .flags = flags});
}

bool AnalyticsRecorder::Track(std::string_view event, std::string_view properties, std::string_view appId) {
  if (!properties.empty()) {
    auto doc = nlohmann::json::parse(properties, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      Debug::LogError("Analytics.Track(\"" + std::string(event) +
                      "\") refused: the properties are not a JSON object: " + Redact(properties));
      return false;
    }
  }
  Add({.kind = CallKind::Track, .appId = std::string(appId), .event = std::string(event),
       .properties = std::string(properties)});
  return true;
}

void AnalyticsRecorder::Flush(std::string_view appId) { Add({.kind = CallKind::Flush, .appId = std::string(appId)}); }

std::vector<AnalyticsRecorder::Call> AnalyticsRecorder::Calls() const {
  std::lock_guard<std::mutex> lock(mu_);
  return calls_;
}

std::vector<AnalyticsRecorder::Call> AnalyticsRecorder::Tracks() const {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<Call> out;
  for (const auto& c : calls_)
    if (c.kind == CallKind::Track) out.push_back(c);
  return out;
}

int AnalyticsRecorder::FlushCount(std::string_view appId) const {
  std::lock_guard<std::mutex> lock(mu_);
  int n = 0;
  for (const auto& c : calls_)
    if (c.kind == CallKind::Flush && (appId.empty() || c.appId == appId)) ++n;
  return n;
}

void AnalyticsRecorder::Clear() {
  std::lock_guard<std::mutex> lock(mu_);
  calls_.clear();
}

}  // namespace platform
