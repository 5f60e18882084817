#include "core/startup/Main.h"

#include <nlohmann/json.hpp>

#include "core/CoUtil.h"
#include "core/EngineSetting.h"
#include "core/GateConfig.h"
#include "core/startup/HotUpdateModule.h"
#include "core/LuaModule.h"
#include "core/SupportLanguage.h"
#include "core/utils/DeviceUtils.h"
#include "core/utils/EngineUtils.h"
#include "hotupdate/GameVersion.h"
#include "locale/Localization.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "resource/AssetsMgr.h"
#include "resource/ResPathMgr.h"
#include "resource/ResourceManager.h"
#include "resource/SpriteAtlasMgr.h"
#include "resource/objects/SceneObjectDic.h"
#include "richtext/RichTextMeshData.h"
#include "sdk/SDKAgent.h"

namespace Quor {

using Quor::Utils::DeviceUtils;
using Quor::Utils::EngineUtils;
using Json = nlohmann::ordered_json;

namespace {

float SinceStart() { return static_cast<float>(platform::Time::realtimeSinceStartup()); }

void Milestone(const std::string& word) {
  platform::Debug::LogWarning("----ts Main " + word + ":" + platform::NumberFormat::Shortest(SinceStart()));
}

// The float's shortest decimal, not its widened double.
Json FloatJson(float v) { return Json(std::stod(platform::NumberFormat::Shortest(v))); }

bool InEditor() { return DeviceUtils::IsEditorMode(); }

// The update check and its screen sit below start-up and call up through this.
class MainStartupPort final : public HotUpdate::StartupPort {
 public:
  HotUpdate::LoadingScreen* Screen() override { return Main::UpdateModule.get(); }
  void GotoGame() override { Main::Inst()->GotoGame(); }
  void FinishHotUpdate() override { Main::Inst()->FinishHotUpdate(); }
  std::string AnalyticsAppId() override { return Main::thinkingappid; }
  std::shared_ptr<platform::Transform> Canvas() override {
    auto main = Main::Inst();
    return main && !platform::IsNull(main->canvas) ? main->canvas->transform() : nullptr;
  }
  float UpdateStartTs() override { return Main::Inst()->update_start_ts; }
  void SetUpdateStartTs(float ts) override { Main::Inst()->update_start_ts = ts; }
  void SetUpdateSize(float bytes) override {
    if (auto m = Main::Peek()) m->update_size = bytes;
  }
};

MainStartupPort& Port() {
  static MainStartupPort port;
  return port;
}

}  // namespace

void Main::Describe(platform::TypeBuilder<Main>& b) {
  b.Message("Restart", &Main::Restart);
  b.Message("GotoGame", &Main::GotoGame);
}

int Main::SleepTimeout() const { return platform::Screen::sleepTimeout(); }
void Main::SetSleepTimeout(int value) { platform::Screen::SetSleepTimeout(value); }

void Main::SetResolution(int width, int height, int preferredRefreshRate) {
  platform::Screen::SetResolution(width, height, fullScreenMode, preferredRefreshRate, 1);
}

void Main::OnOffDebug(bool on_off) {
  if (!platform::IsNull(debug_root)) debug_root->SetActive(on_off);
  if (!InEditor()) platform::Debug::SetEnabled(on_off);
}

void Main::Track(const std::string& event, const std::string& properties) {
  auto& analytics = platform::AnalyticsRecorder::Instance();
  analytics.Track(event, properties, thinkingappid);
  analytics.Flush(thinkingappid);
}

void Main::Awake() {
  HotUpdate::StartupPort::Install(&Port());
  RichText::RichTextMeshData::InstallRendererHooks();
  engineSetting = EngineSetting::Inst();
  if (!InEditor()) {
    engineSetting->SetUsedAssetBundle(true);
    engineSetting->SetOpenGameUpdate(true);
  }
  auto go = gameObject();
  EngineUtils::TryAddComponent<LuaModule>(go);
  EngineUtils::TryAddComponent<Resource::AssetsMgr>(go);
  EngineUtils::TryAddComponent<SpriteAtlasMgr>(go);
  ResPathMgr::Instance();
  Resource::ResourceManager::PreloadManifest();
  thinkingappid = GateConfig::GetValue("thinkingAppId").value_or("");
  platform::DontDestroyOnLoad(go);
  SceneObjectDic::SetPoolNode(pool_root);
  Milestone("Awake");
}

// The port calls up into Main::Inst(): left installed, the update code run
// after this Main is gone would make a new one and restart into it.
void Main::OnDestroy() {
  if (HotUpdate::StartupPort::Current() == &Port()) HotUpdate::StartupPort::Install(nullptr);
  SingletonMono<Main>::OnDestroy();
}

void Main::Start() { StartCoroutine(StartRoutine(std::static_pointer_cast<Main>(shared_from_this()))); }

platform::Routine Main::StartRoutine(std::shared_ptr<Main> self) {
  co_yield platform::WaitForEndOfFrame{};
  if (IronSourceTest) co_yield platform::WaitForSeconds{99999};
  self->InitLanguage();
  Milestone("InitLanguage");
  if (UpdateModule) UpdateModule->OpenLoading();
  if (!InEditor()) {
    Json props;
    props["cur_ver"] = Resource::ResourceManager::GetLocalVersion();
    props["use_time"] = FloatJson(SinceStart());
    self->Track("gt_app_run", props.dump());
  }
  self->check_hot_update_ts = SinceStart();
  if (!EngineSetting::Inst()->OpenGameUpdate() || InEditor() || GateConfig::IsLocal()) {
    self->GotoGame();
    co_return;
  }
  if (!InEditor()) {
    Json props;
    props["use_time"] = FloatJson(SinceStart());
    self->Track("gt_check_version", props.dump());
  }
  Milestone("StartCheckVersion");
  if (UpdateModule) UpdateModule->SetLoadingTip("init_game");
  self->old_ver = Resource::ResourceManager::GetLocalVersion();
  HotUpdate::GameVersion::CheckUpdate();
}

std::string Main::ChooseLanguage() {
  std::string code = EngineUtils::GetPlayerData("PlayerLanguage", "");
  if (code.empty()) code = DeviceUtils::GetLanguageCode(platform::DeviceProfile::Current().systemLanguage);
  if (!IsSupportLanguage(code)) code = DeviceUtils::GetLanguageCode(platform::kSystemLanguageEnglish);
  return code;
}

void Main::InitLanguage() {
  std::string code = ChooseLanguage();
  EngineUtils::SetPlayerData("PlayerLanguage", code);
  Json props;
  props["language_code"] = code;
  Track("gt_language", props.dump());
  Oskrel::Locale::Localization::SetLocaleCode(code);
  platform::Debug::Log("---设置多语言：" + code);
}

void Main::GotoGame() {
  Milestone("StartGoToGame");
  if (!InEditor()) {
    float useTime = SinceStart();
    Json props;
    props["use_time"] = FloatJson(useTime);
    props["check_hot_update_duration"] = FloatJson(useTime - check_hot_update_ts);
    Track("gt_goto_luagame", props.dump());
  }
  Oskrel::Locale::Localization::Reload(EngineUtils::GetPlayerData("PlayerLanguage", ""));
  if (UpdateModule) {
    UpdateModule->SetLoadingTip("init_game");
    UpdateModule->SetLoadingTipUp(Oskrel::Locale::Localization::Get("loading").value_or(""));
    UpdateModule->SetProgress(1);
  }
  StartCoroutine(LaunchRoutine(std::static_pointer_cast<Main>(shared_from_this())));
}

// `self` keeps the component alive for the routine's whole run.
platform::Routine Main::LaunchRoutine([[maybe_unused]] std::shared_ptr<Main> self) {
  co_yield platform::WaitForSeconds{0.1f};
  platform::Debug::Log("---进入lua环境");
  LuaModule::Inst()->LaunchLua();
  Milestone("LaunchLua");
}

void Main::ReEnterLua() { StartCoroutine(ReEnterRoutine(std::static_pointer_cast<Main>(shared_from_this()))); }

platform::Routine Main::ReEnterRoutine([[maybe_unused]] std::shared_ptr<Main> self) {
  auto lua = LuaModule::Inst();
  co_yield lua->DisposeLua().Share();
  lua->LaunchLua();
}

void Main::FinishHotUpdate() {
  Milestone("FinishHotUpdate");
  auto inst = Inst();
  // Only a value the scripts set is overwritten.
  if (inst->update_end_ts != 0) inst->update_end_ts = platform::Time::unscaledTime();
  std::string newVersion = Resource::ResourceManager::GetLocalVersion();
  if (!InEditor()) {
    Json props;
    props["new_ver"] = newVersion;
    props["use_time"] = FloatJson(SinceStart());
    Track("gt_finish_hotupdate", props.dump());
  }
  SDKAgent::Inst()->AFStatisticsUpdateVersion(old_ver, newVersion);
  SDKAgent::Inst()->FireBaseLogEvent("app_update", "target_version", newVersion);
  if (auto lua = LuaModule::Peek()) lua->FinishHotUpdate();
  Invoke("Restart", 0.1f);
}

void Main::Restart() {
  platform::Time::SetTimeScale(0);
  CoUtil::StopAllCoroutines();
  if (UpdateModule) UpdateModule->CloseLoading();
  platform::Time::SetTimeScale(1);
  Resource::ResourceManager::DisposeAll();
  Resource::ResourceManager::PreloadManifest();
  if (UpdateModule) UpdateModule->OpenLoading();
  Milestone("ReCheckVersion");
  HotUpdate::GameVersion::CheckUpdate();
}

void Main::SetLoadingPercent(float percent, int64_t finishedSize, int64_t totalSize) {
  if (auto lua = LuaModule::Peek()) lua->SetLoadingPercent(percent, finishedSize, totalSize);
}

}  // namespace Quor
