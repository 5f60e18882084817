#include "core/EngineSetting.h"
#include "core/startup/HotUpdateModule.h"
#include "core/startup/Main.h"
#include "platform/Camera.h"
#include "platform/DeviceProfile.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorMain) {
  using namespace platform::lua;
  using Quor::Main;
  Class<Main>("Quor.Main")
      .Base<platform::Object>()
      .StaticProperty("Inst", [] { return Main::Inst(); })
      .StaticField("IronSourceTest", &Main::IronSourceTest)
      .StaticProperty("UpdateModule", [] { return Main::UpdateModule; })
      .StaticField("thinkingappid", &Main::thinkingappid)
      .StaticProperty("engineSetting", [] { return Main::engineSetting; })
      .StaticField("destroyed", &Main::destroyed)
      .Field("debug_root", &Main::debug_root)
      .Field("ui_cam", &Main::ui_cam)
      .Field("canvas", &Main::canvas)
      .Field("pool_root", &Main::pool_root)
      .Field("fullScreenMode", &Main::fullScreenMode)
      .Field("update_size", &Main::update_size)
      .Field("update_start_ts", &Main::update_start_ts)
      .Field("update_end_ts", &Main::update_end_ts)
      .Property("SleepTimeout", &Main::SleepTimeout, &Main::SetSleepTimeout)
      .Method("SetResolution", &Main::SetResolution)
      .Method("OnOffDebug", &Main::OnOffDebug)
      .Method("GotoGame", &Main::GotoGame)
      .Method("ReEnterLua", &Main::ReEnterLua)
      .Method("FinishHotUpdate", &Main::FinishHotUpdate)
      .Method("Restart", &Main::Restart)
      .Method("SetLoadingPercent", &Main::SetLoadingPercent);
}
