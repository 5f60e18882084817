#include "sdk/DorvishMobileBase.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "sdk/DorvishMobileManger.h"
#include "sdk/DorvishMobileServicesBase.h"

void DorvishMobileBase::InitManager() {
  if (!DorvishMobileManger::Instance())
    platform::GameObject::Create("DorvishMobile")->AddComponent<DorvishMobileManger>();
  DorvishMobileServicesBase::InitManager();
}

void DorvishMobileBase::DorvishLog(const std::optional<std::string>& log) {
  if (!isDebug) return;
  platform::Debug::Log("Dorvish->" + log.value_or(""));
}

std::string DorvishMobileBase::Name(AdPosition p) {
  switch (p) {
    case AdPosition::TopLeft: return "TopLeft";
    case AdPosition::TopCenter: return "TopCenter";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::Centered: return "Centered";
    case AdPosition::BottomLeft: return "BottomLeft";
    case AdPosition::BottomCenter: return "BottomCenter";
    case AdPosition::BottomRight: return "BottomRight";
  }
  return std::to_string(static_cast<int>(p));
}
