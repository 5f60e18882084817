#pragma once
// The one object through which scripts reach ads, purchases, sign-in and
// analytics. Only the two start-up calls exist so far; both have no effect.

#include <string>

#include "core/SingletonMono.h"

class SDKAgent : public SingletonMono<SDKAgent> {
  QUOR_OBJECT(SDKAgent, "SDKAgent", SingletonMono<SDKAgent>)
 public:
  void AFStatisticsUpdateVersion(const std::string& oldVersion, const std::string& newVersion);
  void FireBaseLogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
};
