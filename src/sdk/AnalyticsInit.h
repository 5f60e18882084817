#pragma once
// Starts the analytics client when its component starts: a child object
// "AnalyticsClient" with the client, started with the application id of
// the gate configuration ("thinkingAppId") and the build's collector
// address, the user identified by the device's unique identifier (never
// logged), super properties cleared, every automatic event tracked.

#include <string>

#include "platform/MonoBehaviour.h"

class AnalyticsInit : public platform::MonoBehaviour {
  QUOR_OBJECT(AnalyticsInit, "AnalyticsInit", platform::MonoBehaviour)
 public:
  // The collector address, a setting of the build.
  static inline std::string collectorUrl = "https://analytics-collector.quor.invalid";

 protected:
  void Start() override;
};
