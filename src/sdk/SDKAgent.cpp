#include "sdk/SDKAgent.h"

void SDKAgent::AFStatisticsUpdateVersion(const std::string&, const std::string&) {}
void SDKAgent::FireBaseLogEvent(const std::string&, const std::string&, const std::string&) {}
