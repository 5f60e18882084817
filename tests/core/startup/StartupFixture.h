#pragma once
// A game folder in a temporary directory and a runtime that runs the
// start-up component on it with the manual clock.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/startup/Bootstrap.h"
#include "core/EngineSetting.h"
#include "core/GateConfig.h"
#include "core/LuaModule.h"
#include "core/startup/Main.h"
#include "hotupdate/HotUpdateLoading.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/DeviceProfile.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/Asset.h"
#include "platform/TextAsset.h"
#include "resource/AssetsMgr.h"
#include "resource/ResPathMgr.h"
#include "resource/ResourceManager.h"
#include "support/TempFolder.h"

namespace startup_test {

struct StartupFixture : ::testing::Test {
  platform::testing::TempFolder dir;
  std::optional<platform::ScopedDeviceProfile> profile;
  std::unique_ptr<platform::Runtime> rt;
  std::string stage = "Local";
  bool editor = true;
  int systemLanguage = platform::kSystemLanguageEnglish;

  static constexpr const char* kGameRoot = "Assets/Game/Scripts/LuaScripts/Game";

  void Write(const std::string& rel, const std::string& text) {
    auto p = dir.path() / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void WriteModule(const std::string& root, const std::string& module, const std::string& source) {
    Write(root + "/" + module + ".lua", source);
  }

  void SetUp() override {
    Write("StreamingAssets/version.txt", "1.2.3");
    Write("StreamingAssets/config.json", R"({"Local": {"thinkingAppId": "app-local"},
                                             "Develop": {"thinkingAppId": "app-dev"}})");
    Write("Resources/Setting/EngineSetting.json", R"({"usedAssetBundle": false, "openGameUpdate": true})");
    for (const char* code : {"en", "cht", "pt", "jp"})
      Write(std::string("Assets/BundleResources/i18n/") + code + ".json", R"({"loading": "Loading"})");
    Write("Assets/BundleResources/Fonts/fEN/PassionOne-Regular.ttf", "font");
    // The default boot module counts its runs and every global call.
    WriteModule(kGameRoot, "Bootstrap", R"(
      bootCount = (bootCount or 0) + 1
      calls = {update = 0, late = 0, fixed = 0, focus = {}, quit = 0}
      function GlobalUpdate() calls.update = calls.update + 1 end
      function GlobalLateUpdate() calls.late = calls.late + 1 end
      function GlobalFixedUpdate() calls.fixed = calls.fixed + 1 end
      function GlobalApplicationFocus(f) calls.focus[#calls.focus + 1] = f end
      function GlobalApplicationQuit() calls.quit = calls.quit + 1 end
    )");
  }

  void Start() {
    platform::DeviceProfile p;
    // A device run is a desktop player identity: sources come from the device
    // loader, as they would from bundles.
    p.platform = editor ? platform::RuntimePlatform::OSXEditor : platform::RuntimePlatform::LinuxEditor;
    p.isEditorMode = editor;
    p.systemLanguage = systemLanguage;
    p.persistentDataPath = (dir.path() / "persistent").string();
    p.streamingAssetsPath = (dir.path() / "StreamingAssets").string();
    p.dataPath = (dir.path() / "Assets").string();
    profile.emplace(p);
    platform::Resources::UnloadAll();
    platform::Resources::SetRoot(dir.path() / "Resources");
    ResPathMgr::Reinitialize();
    Quor::LuaModule::SetProjectRoot(dir.path());
    platform::AnalyticsRecorder::Instance().Clear();
    Quor::HotUpdate::HotUpdateLoading::ResetForTests();
    Quor::Main::UpdateModule = nullptr;
    Quor::Main::IronSourceTest = false;
    std::string s = stage;
    GateConfig::SetSource({[s] { return s; },
                           [] { return std::optional<std::string>(Quor::Resource::ResourceManager::GetLocalConfig()); },
                           [] { return false; }});
    GateConfig::ResetForTests();
    auto gameRoot = dir.path() / kGameRoot;
    Quor::LuaModule::SetDeviceLoader([gameRoot](const std::string& asset) -> std::optional<std::string> {
      deviceRequests().push_back(asset);
      std::ifstream in(gameRoot / (asset.substr(5) + ".lua"), std::ios::binary);
      if (!in) return std::nullopt;
      return std::string(std::istreambuf_iterator<char>(in), {});
    });
    deviceRequests().clear();
    // The editor's asset database: authoring files by path.
    auto root = dir.path();
    Quor::Resource::AssetsMgr::LoadMainAssetAtPath = [root](const std::string& rel) -> std::shared_ptr<platform::Object> {
      std::ifstream in(root / rel, std::ios::binary);
      if (!in) return nullptr;
      std::string data(std::istreambuf_iterator<char>(in), {});
      auto stem = std::filesystem::path(rel).stem().string();
      if (rel.size() > 4 && rel.substr(rel.size() - 4) == ".ttf")
        return std::make_shared<platform::RawAsset>(stem, platform::AssetKind::Font, data);
      return std::make_shared<platform::TextAsset>(stem, data);
    };
    rt = std::make_unique<platform::Runtime>();
    Quor::Bootstrap::Register();
    rt->RunStartHooks();
    auto go = platform::GameObject::Create("Main");
    go->AddComponent<Quor::Main>();
  }

  static std::vector<std::string>& deviceRequests() {
    static std::vector<std::string> r;
    return r;
  }

  void TearDown() override {
    Quor::LuaModule::SetDeviceLoader(nullptr);
    Quor::Resource::AssetsMgr::LoadMainAssetAtPath = nullptr;
    rt.reset();
    GateConfig::SetSource({});
    GateConfig::ResetForTests();
    platform::Resources::UnloadAll();
    Quor::Main::UpdateModule = nullptr;
  }

  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) rt->Tick(dt);
  }

  std::shared_ptr<platform::lua::LuaEnv> Env() {
    auto lua = Quor::LuaModule::Peek();
    return lua ? lua->LuaEnv() : nullptr;
  }
  template <class T>
  T Lua(const std::string& path) {
    auto env = Env();
    return env ? env->GetInPath<T>(path) : T{};
  }

  std::vector<std::string> TrackedEvents() {
    std::vector<std::string> out;
    for (const auto& c : platform::AnalyticsRecorder::Instance().Tracks()) out.push_back(c.event);
    return out;
  }
};

}  // namespace startup_test
