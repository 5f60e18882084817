#include "core/EngineSetting.h"
#include "core/GateConfig.h"
#include "core/LuaModule.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorLuaModule) {
  using namespace platform::lua;
  using Quor::LuaModule;
  Class<LuaModule>("Quor.LuaModule")
      .Base<platform::Object>()
      .StaticProperty("Inst", [] { return LuaModule::Inst(); })
      .StaticField("destroyed", &LuaModule::destroyed)
      .Property("LuaEnv", &LuaModule::LuaEnv)
      .Method("LaunchLua", &LuaModule::LaunchLua)
      .Method("InitLuaFunction", &LuaModule::InitLuaFunction)
      .Method("DisableLua", &LuaModule::DisableLua)
      // The routine is handed back for the caller to run (StartCoroutine).
      .Method("DisposeLua", [](LuaModule& m) { return m.DisposeLua().Share(); })
      .Method("Execution", &LuaModule::Execution)
      .Method("CallScript", &LuaModule::CallScript)
      .Method("Import", &LuaModule::Import)
      .Method("CreateByNew", &LuaModule::CreateByNew)
      .Method("CreatePeerTable", &LuaModule::CreatePeerTable)
      .Method("GetPeerTable", &LuaModule::GetPeerTable)
      .Method("TotalMemory", &LuaModule::TotalMemory)
      .Method("GameDebug", &LuaModule::GameDebug)
      .Method("FinishHotUpdate", &LuaModule::FinishHotUpdate)
      .Method("SetLoadingPercent", &LuaModule::SetLoadingPercent);
  // A delegate type: Lua functions convert to it where a member takes one.
  Class<LuaModule::FuncBool>("Quor.LuaModule.FuncBool");

  Class<GateConfig>("GateConfig")
      .StaticField("Approve", &GateConfig::Approve)
      .StaticProperty("IsLocal", &GateConfig::IsLocal)
      .Static("GetValue", &GateConfig::GetValue)
      .Static("GetStageValue", &GateConfig::GetStageValue)
      .Static("RawGet", &GateConfig::RawGet)
      .Static("GetStage", &GateConfig::GetStage);

  Class<EngineSetting>("EngineSetting")
      .Base<platform::Object>()
      .StaticProperty("Inst", [] { return EngineSetting::Inst(); })
      .Property("UsedAssetBundle", &EngineSetting::UsedAssetBundle, &EngineSetting::SetUsedAssetBundle)
      .Property("OpenGameUpdate", &EngineSetting::OpenGameUpdate, &EngineSetting::SetOpenGameUpdate)
      .Property("AssetBundleStripEngineVersion", &EngineSetting::AssetBundleStripEngineVersion,
                &EngineSetting::SetAssetBundleStripEngineVersion)
      .Property("AssetBundleEncrypt", &EngineSetting::AssetBundleEncrypt, &EngineSetting::SetAssetBundleEncrypt)
      .Property("AndroidTargetArchitectures", &EngineSetting::AndroidTargetArchitectures,
                &EngineSetting::SetAndroidTargetArchitectures)
      .Property("AndroidIdentifier", &EngineSetting::AndroidIdentifier, &EngineSetting::SetAndroidIdentifier)
      .Field("OnValueChange", &EngineSetting::OnValueChange);
}
