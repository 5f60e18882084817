#include "core/startup/HotUpdateModule.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorHotUpdateModule) {
  using namespace platform::lua;
  using Quor::HotUpdateModule;
  Class<HotUpdateModule>("Quor.HotUpdateModule")
      .StaticProperty("Inst", [] { return HotUpdateModule::Shared(); })
      .Static("ExistInstance", &HotUpdateModule::ExistInstance)
      .Static("IsNull", [] { return HotUpdateModule::IsNull(); })
      .Static("Clear", &HotUpdateModule::Clear)
      .Method("OpenLoading", &HotUpdateModule::OpenLoading)
      .Method("CloseLoading", &HotUpdateModule::CloseLoading)
      .Method("SetLoadingTipUp", &HotUpdateModule::SetLoadingTipUp)
      .Method("SetLoadingTip", &HotUpdateModule::SetLoadingTip)
      .Method("SetFXVisible", &HotUpdateModule::SetFXVisible)
      .Method("SetProgress", &HotUpdateModule::SetProgress)
      .Method("SetLoadingPercent", &HotUpdateModule::SetLoadingPercent)
      .Method("SetTransferPercent", &HotUpdateModule::SetTransferPercent)
      .Method("SetFileCheckPercent", &HotUpdateModule::SetFileCheckPercent)
      .Method("AlertRetry", &HotUpdateModule::AlertRetry)
      .Method("AlertUpdateApp", &HotUpdateModule::AlertUpdateApp);
}
