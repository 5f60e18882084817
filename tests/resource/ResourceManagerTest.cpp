// The resource front end: texts and shared data files from bundles, plain
// files under their roots, the build description, and the Lua host reading
// its sources from bundles.
#include <gtest/gtest.h>

#include <filesystem>

#include "LoaderFixture.h"
#include "core/GateConfig.h"
#include "core/LuaModule.h"
#include "platform/DeviceProfile.h"
#include "platform/Log.h"
#include "platform/lua/LuaEnv.h"
#include "resource/BundleConfig.h"
#include "resource/FileUtils.h"
#include "resource/ResourceManager.h"
#include "support/LuaText.h"

namespace {

using Quor::Resource::ResourceManager;
using Quor::Resource::Bundle::BundleAssetCache;
using Quor::Resource::Bundle::BundleConfig;
using Quor::Resource::Bundle::BundleMgr;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

class ResourceManagerTest : public resource_test::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    Author("ConfigBundle/bundle.txt", "[" + Rule("Texts", 2) + "," + Rule("Luac", 1) + "," + Rule("A", 0) + "," +
                                          Rule("B", 0) + "]");
    Author("Texts/crlf.txt", "a\r\nb\n");
    Author("Texts/lfcr.txt", "a\n\rb");
    Author("Texts/utf16.txt", std::string("\xFF\xFE" "x\0\n\0y\0", 8));
    Author("Texts/bad.txt", "ok\xC3(");
    Author("Texts/window.tpl.json", R"({"name":"Window"})");
    Author("Luac/shared/ui/x.txt", "return 'x'");
    Author("Luac/shared/t.txt", "csv dropped");
    Author("Luac/shared/t.csv.txt", "csv kept");
    Author("A/panel.tpl.json", R"({"name":"Panel","$refs":["B/item"]})");
    Author("B/item.txt", "item");
  }
  fs::path Persist(const std::string& rel) { return dir / "persist" / rel; }
  static std::string Str(const std::optional<ResourceManager::Bytes>& b) {
    return b ? std::string(b->begin(), b->end()) : "<null>";
  }
};

TEST_F(ResourceManagerTest, VersionComparison) {
  struct Case {
    const char* cur;
    const char* oth;
    bool bigger;
  } cases[] = {
      {"1.2.10", "1.2.9", true}, {"1.3.0", "1.2.99", true}, {"2.0.0", "1.9.9", true},
      {"1.2.3", "1.2.3", false}, {"1.2.3", "1.10.0", false}, {"1.2.3.9", "1.2.3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ResourceManager::IsBiggerThan(c.cur, c.oth), c.bigger) << c.cur << " " << c.oth;
  for (const char* bad : {"1.2", "1.x.3", "1..3", ""}) {
    EXPECT_THROW(ResourceManager::IsBiggerThan(bad, "1.2.3"), std::exception) << bad;
    EXPECT_THROW(ResourceManager::IsBiggerThan("1.2.3", bad), std::exception) << bad;
  }
}

TEST_F(ResourceManagerTest, BuildDescriptionReadsPersistentFirst) {
  Quor::Tools::BuildOptions o;
  o.version = "1.2.3\n";
  o.fileVersion = "commit-1";
  o.configJson = R"({"Develop":{"vergate":"http://127.0.0.1:1/"}})";
  Start(o);
  EXPECT_EQ(ResourceManager::GetLocalVersion(), "1.2.3\n");  // the line end is kept
  EXPECT_EQ(ResourceManager::GetLocalStage(), "Develop");
  EXPECT_EQ(ResourceManager::GetLocalCommitRecord(), "commit-1");
  EXPECT_EQ(ResourceManager::GetLocalConfig(), o.configJson);

  resource_test::WriteText(Persist("version.txt"), "1.3.0");
  resource_test::WriteText(Persist("stage"), "Local");
  resource_test::WriteText(Persist("Bundles/Windows/fileVersion"), "commit-2");
  EXPECT_EQ(ResourceManager::GetLocalVersion(), "1.3.0");
  EXPECT_EQ(ResourceManager::GetPackageVersion(), "1.2.3\n");
  EXPECT_EQ(ResourceManager::GetLocalStage(), "Local");
  EXPECT_EQ(ResourceManager::GetPackageStage(), "Develop");
  EXPECT_EQ(ResourceManager::GetLocalCommitRecord(), "commit-2");
  EXPECT_EQ(ResourceManager::GetPackageCommitRecord(), "commit-1");
  auto hotConfig = Quor::Utils::FileUtils::Zip(std::string_view(R"({"Local":{}})"));
  ResourceManager::WriteDocFile("Bundles/Windows/config.json", hotConfig);
  EXPECT_EQ(ResourceManager::GetLocalConfig(), R"({"Local":{}})");

  // The gate configuration reads through the front end once installed.
  ResourceManager::InstallSources();
  GateConfig::ResetForTests();
  EXPECT_TRUE(GateConfig::IsLocal());
  GateConfig::SetSource({});
  GateConfig::ResetForTests();

  fs::remove(Persist("version.txt"));
  fs::remove(dir / "package/version.txt");
  EXPECT_THROW(ResourceManager::GetLocalVersion(), std::exception);
}

TEST_F(ResourceManagerTest, TextsAndLines) {
  Start();
  EXPECT_EQ(ResourceManager::LoadAllLines("Texts/crlf"), (Lines{"a", "b"}));
  EXPECT_EQ(ResourceManager::LoadAllLines("Texts/lfcr"), (Lines{"a", "", "b"}));
  EXPECT_EQ(ResourceManager::LoadAllLines("Texts/utf16"), (Lines{"x", "y"}));
  EXPECT_EQ(ResourceManager::LoadAllLines("Texts/none"), std::nullopt);
  EXPECT_EQ(ResourceManager::SplitLines({}), Lines{});

  // Each read keeps its reference.
  EXPECT_EQ(ResourceManager::LoadText("Texts/CRLF"), "a\r\nb\n");
  EXPECT_EQ(EntryCount("texts/crlf"), 2);

  platform::LogCapture log;
  EXPECT_EQ(ResourceManager::LoadText("Texts/bad"), std::nullopt);
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "Texts/bad"));
  EXPECT_EQ(Str(ResourceManager::LoadBytes("Texts/bad")), "ok\xC3(");

  // Not a text asset: null, and the reference goes back.
  EXPECT_EQ(ResourceManager::LoadBytes("Texts/window"), std::nullopt);
  EXPECT_FALSE(BundleAssetCache::Contains("texts/window"));
  EXPECT_EQ(BundleCount("texts_window@2"), 0);
}

TEST_F(ResourceManagerTest, SharedDataFilesComeFromTheSharedFolder) {
  Start();
  EXPECT_EQ(ResourceManager::LoadSharedText("ui\\x.lua"), "return 'x'");
  EXPECT_TRUE(BundleAssetCache::Contains("luac/shared/ui/x"));
  EXPECT_EQ(ResourceManager::LoadSharedText("Shared/ui/x"), "return 'x'");  // already prefixed
  EXPECT_EQ(Str(ResourceManager::LoadSharedBytes("t.csv", "")), "csv dropped");
  EXPECT_EQ(ResourceManager::LoadSharedText("t.csv"), "csv kept");
  EXPECT_EQ(ResourceManager::LoadSharedAllLines("t.csv"), (Lines{"csv dropped"}));
  EXPECT_EQ(ResourceManager::LoadSharedText("util.lua"), std::nullopt);
  EXPECT_EQ(ResourceManager::LoadSharedBytes("util", ""), std::nullopt);
}

TEST_F(ResourceManagerTest, PlainFilesStayUnderTheirRoots) {
  Start();
  platform::LogCapture log;
  ResourceManager::WriteDocFile("saves/slot1.bin", {1, 2, 3});
  EXPECT_EQ(resource_test::ReadText(Persist("saves/slot1.bin")), std::string("\x01\x02\x03"));
  EXPECT_EQ(Str(ResourceManager::LoadDocFileBytes("saves/slot1.bin")), std::string("\x01\x02\x03"));
  EXPECT_EQ(Str(ResourceManager::LoadFileBytes("saves/slot1.bin")), std::string("\x01\x02\x03"));

  resource_test::WriteText(dir / "package/notes.txt", "packaged");
  ResourceManager::CopyFiles("notes.txt");
  EXPECT_EQ(resource_test::ReadText(Persist("notes.txt")), "packaged");
  EXPECT_EQ(Str(ResourceManager::LoadInAppFileBytes("notes.txt")), "packaged");

  resource_test::WriteText(dir / "outside.txt", "secret");
  for (const char* hostile : {"../outside.txt", "/abs/x", "a/../../outside.txt", "a\\..\\x", ""}) {
    SCOPED_TRACE(hostile);
    EXPECT_THROW(ResourceManager::WriteDocFile(hostile, {9}), std::exception);
    EXPECT_THROW(ResourceManager::CopyFiles(hostile), std::exception);
    EXPECT_EQ(ResourceManager::LoadFileBytes(hostile), std::nullopt);
    EXPECT_EQ(ResourceManager::LoadDocFileBytes(hostile), std::nullopt);
    EXPECT_EQ(ResourceManager::LoadInAppFileBytes(hostile), std::nullopt);
    EXPECT_EQ(ResourceManager::LoadAndUnzipFile(hostile), "");
  }
  EXPECT_EQ(resource_test::ReadText(dir / "outside.txt"), "secret");
  EXPECT_FALSE(fs::exists(dir / "abs"));
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "write refused: ../outside.txt"));

  EXPECT_EQ(ResourceManager::LoadAndUnzipFile("missing.gz"), "");
  auto zipped = Quor::Utils::FileUtils::Zip(std::string_view("inflated"));
  ResourceManager::WriteDocFile("z.gz", zipped);
  EXPECT_EQ(ResourceManager::LoadAndUnzipFile("z.gz"), "inflated");
  ResourceManager::WriteDocFile("corrupt.gz", {0x1f, 0x8b, 0, 1, 2});
  EXPECT_EQ(ResourceManager::LoadAndUnzipFile("corrupt.gz"), "");
}

TEST_F(ResourceManagerTest, BundlesThroughTheFrontEnd) {
  Start();
  auto bundle = ResourceManager::Load("A/panel", true);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(BundleCount("a@1"), 0);  // the deep flag is not passed on

  std::shared_ptr<platform::AssetBundle> async;
  bool called = false;
  ResourceManager::LoadAsync("B/item", [&](std::shared_ptr<platform::AssetBundle> b) {
    called = true;
    async = b;
  });
  for (int i = 0; i < 10 && !called; ++i) Tick();
  ASSERT_TRUE(called);
  EXPECT_TRUE(async);

  platform::LogCapture log;
  called = false;
  ResourceManager::LoadAsync("Nowhere/x", [&](std::shared_ptr<platform::AssetBundle> b) {
    called = true;
    EXPECT_EQ(b, nullptr);
  });
  for (int i = 0; i < 10 && !called; ++i) Tick();
  EXPECT_TRUE(called);
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "LoadBundleAsync AssetBundle Is Null. \n bundleName:"));

  ResourceManager::UnloadBundle("A/panel");
  EXPECT_FALSE(Registered("a@1"));
  EXPECT_TRUE(platform::IsNull(bundle));
}

TEST_F(ResourceManagerTest, DisposeAllForgetsEverythingUntilTheManifestIsBack) {
  Start();
  ASSERT_TRUE(ResourceManager::LoadAsset("A/panel"));
  EXPECT_EQ(BundleCount("b@1"), 1);
  std::string md5 = Quor::Utils::FileUtils::MD5Path("kept@1");
  ResourceManager::LoadAssetAsync("Texts/crlf", nullptr);

  ResourceManager::DisposeAll();
  EXPECT_TRUE(platform::AssetBundle::GetAllLoadedAssetBundles().empty());
  EXPECT_TRUE(BundleAssetCache::Loaded().empty());
  EXPECT_TRUE(BundleMgr::Loaded().empty());
  EXPECT_TRUE(Quor::Resource::AssetsMgr::resAsyncLoadAsset.loadList.empty());
  EXPECT_EQ(Quor::Utils::FileUtils::MD5ToPath(md5), "kept@1");

  // Without the manifest the dependency is not loaded.
  auto panel = std::dynamic_pointer_cast<platform::Asset>(ResourceManager::LoadAsset("A/panel"));
  ASSERT_TRUE(panel);
  EXPECT_FALSE(Registered("b@1"));
  EXPECT_FALSE(panel->MissingReferences().empty());
  ResourceManager::DisposeAll();
  ResourceManager::PreloadManifest();
  panel = std::dynamic_pointer_cast<platform::Asset>(ResourceManager::LoadAsset("A/panel"));
  ASSERT_TRUE(panel);
  EXPECT_TRUE(Registered("b@1"));
  EXPECT_TRUE(panel->MissingReferences().empty());
}

TEST_F(ResourceManagerTest, LuaHostRequiresItsSourcesFromBundles) {
  resource_test::WriteText(dir / "lua/Bootstrap.lua", "local g = require 'demo.Game'\nBOOTED = g.name\n");
  resource_test::WriteText(dir / "lua/demo/Game.lua", "return { name = 'from bundle' }\n");
  Quor::Tools::BuildOptions o;
  o.luaRoots = {dir / "lua"};
  Start(o);
  ResourceManager::InstallSources();

  auto lua = Quor::LuaModule::Inst();
  lua->LaunchLua();
  EXPECT_EQ(lua->LuaEnv()->GetGlobal<std::string>("BOOTED"), "from bundle");
  EXPECT_TRUE(BundleAssetCache::Contains("luac/bootstrap"));
  EXPECT_TRUE(BundleAssetCache::Contains("luac/demo/game"));

  platform::LogCapture log;
  EXPECT_ANY_THROW(lua->Execution("demo.Missing"));
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "未找到Lua文件：demo/Missing"));
  Quor::LuaModule::SetDeviceLoader(nullptr);
}

TEST_F(ResourceManagerTest, ScriptsReachTheFrontEnd) {
  Start();
  platform::lua::LuaEnv env;
  auto run = [&](const std::string& code) { return quortest::FirstText(env, code); };
  EXPECT_EQ(run("return CS.Quor.Resource.ResourceManager.LoadText('Texts/crlf')"), "a\r\nb\n");
  EXPECT_EQ(run("return CS.Quor.Resource.ResourceManager.LoadAllLines('Texts/lfcr')[3]"), "b");
  EXPECT_EQ(run("return tostring(CS.Quor.Resource.ResourceManager.IsBiggerThan('1.2.10', '1.2.9'))"), "true");
  EXPECT_EQ(run("local ok, e = pcall(CS.Quor.Resource.ResourceManager.WriteDocFile, '../x', 'abc') "
                "return tostring(e)"),
            "write refused: ../x");
  EXPECT_FALSE(fs::exists(dir / "x"));
  run(R"(
    local RM = CS.Quor.Resource.ResourceManager
    item = RM.LoadAssetAsync('Texts/LFCR', function(o) got = o end)
    RM.LoadSpriteAsync('Nowhere/atlas', 'icon', function(s) sprite = tostring(s) end)
    RM.LoadAssetAsync('Texts/utf16', function(o) error('boom in a script callback') end)
    RM.LoadAssetAsync('Texts/window', function(o) after = o ~= nil end))");
  platform::LogCapture log;
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(run("return tostring(item.IsDone and item.Success and got ~= nil)"), "true");
  EXPECT_EQ(run("return sprite"), "nil");
  EXPECT_EQ(run("return tostring(after)"), "true");  // served after the failing callback
  EXPECT_TRUE(log.Contains("boom in a script callback"));
}

TEST_F(ResourceManagerTest, EditorReadsSharedFilesFromTheSourceTree) {
  Start();
  platform::DeviceProfile::Current().platform = platform::RuntimePlatform::WindowsEditor;
  setting->SetUsedAssetBundle(false);
  auto savedRoot = Quor::LuaModule::ProjectRoot();
  Quor::LuaModule::SetProjectRoot(dir / "game");
  resource_test::WriteText(dir / "game/Assets/Game/Scripts/LuaScripts/Shared/cfg/a.lua", "\xEF\xBB\xBFreturn 1");
  resource_test::WriteText(dir / "game/secret.lua", "no");

  EXPECT_EQ(ResourceManager::LoadSharedText("cfg/a.lua"), "return 1");  // the BOM is dropped
  EXPECT_EQ(ResourceManager::LoadSharedText("Shared/cfg/a.lua"), "return 1");  // already prefixed
  EXPECT_EQ(Str(ResourceManager::LoadSharedBytes("cfg/a.lua", "")), "\xEF\xBB\xBFreturn 1");
  platform::LogCapture log;
  EXPECT_EQ(ResourceManager::LoadSharedBytes("../../../../secret.lua", ""), std::nullopt);
  EXPECT_EQ(ResourceManager::LoadSharedText("emmy_core.lua"), std::nullopt);
  EXPECT_FALSE(log.Contains("emmy_core"));
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "未找到Shared文件：Assets/Game/Scripts/LuaScripts/Shared/../"));
  Quor::LuaModule::SetProjectRoot(savedRoot);
}

}  // namespace
