// The update screen's statics as the scripts reach them.
#include "hotupdate/HotUpdateLoading.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorHotUpdateLoading) {
  using Quor::HotUpdate::HotUpdateLoading;
  using L = HotUpdateLoading;
  Class<HotUpdateLoading>("Quor.HotUpdate.HotUpdateLoading")
      .StaticProperty("ui_trans", [] { return L::ui_trans; })
      .StaticProperty("tip", [] { return L::tip; })
      .StaticProperty("tip_percent", [] { return L::tip_percent; })
      .StaticProperty("slider", [] { return L::slider; })
      .StaticProperty("ui_Alert", [] { return L::ui_Alert; })
      .StaticProperty("alert_Title", [] { return L::alert_Title; })
      .StaticProperty("alert_Content", [] { return L::alert_Content; })
      .StaticProperty("alert_OK", [] { return L::alert_OK; })
      .StaticProperty("alert_Close", [] { return L::alert_Close; })
      .StaticProperty("alert_OKTxt", [] { return L::alert_OKTxt; })
      .StaticProperty("fx", [] { return L::fx; })
      .Static("Open", [] { L::Open(); })
      .Static("Close", &L::Close)
      .Static("SetLoadingTipUp", &L::SetLoadingTipUp)
      .Static("SetLoadingTip", &L::SetLoadingTip)
      .Static("SetFXVisible", &L::SetFXVisible)
      .Static("SetProgress", &L::SetProgress)
      .Static("SetLoadingPercent", &L::SetLoadingPercent)
      .Static("SetTransferPercent", &L::SetTransferPercent)
      .Static("SetFileCheckPercent", &L::SetFileCheckPercent)
      .Static("AlertRetry", [](const std::string& tips, platform::Delegate<void()> callback) {
        L::AlertRetry(tips, [callback = std::move(callback)] {
          if (callback) callback();
        });
      })
      .Static("AlertUpdateApp", &L::AlertUpdateApp)
      .Static("AlertRetryEnumerator", [](const std::string& tips, std::shared_ptr<platform::IRoutine> callback) {
        return L::AlertRetryEnumerator(tips, std::move(callback)).Share();
      });
}
