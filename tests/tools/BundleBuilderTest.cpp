#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "BundleBuilder.h"
#include "platform/AssetBundle.h"
#include "platform/AssetBundleManifest.h"
#include "platform/BundleFormat.h"
#include "platform/Files.h"
#include "platform/TextAsset.h"
#include "resource/FileUtils.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Quor::Tools::BuildBundles;
using Quor::Tools::BuildOptions;
using Quor::Utils::FileUtils;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string Gunzip(const fs::path& p) {
  std::string z = Read(p);
  return FileUtils::Unzip(std::vector<std::uint8_t>(z.begin(), z.end()));
}

class BundleBuilderTest : public ::testing::Test {
 protected:
  ~BundleBuilderTest() override { platform::AssetBundle::ResetForTests(); }
  void Author(const std::string& rel, const std::string& text) {
    Write(root / "project/Assets/BundleResources" / rel, text);
  }
  BuildOptions Options(const std::string& out = "out") {
    BuildOptions o;
    o.project = root / "project";
    o.output = root / out;
    return o;
  }
  // Opens the bundle that takes every file no rule names, in out/.
  std::shared_ptr<platform::AssetBundle> OpenFallback() {
    const std::string fallback = "e36f421d1779a95037b8044f73addd4a";  // md5("default@1")
    return platform::AssetBundle::OpenBundle((root / "out/Bundles/Windows" / fallback).string(),
                                             FileUtils::BundlePrefix(fallback).size());
  }
  static std::vector<std::string> SortedNames(const platform::AssetBundle& b) {
    auto names = b.GetAllAssetNames();
    std::sort(names.begin(), names.end());
    return names;
  }
  platform::testing::TempFolder temp;
  fs::path root = temp.path();
};

// Names written out by hand: the builder and the host share the naming code,
// so only a fixed table can catch a fault in it.
TEST_F(BundleBuilderTest, GoldenBundleNames) {
  Author("ConfigBundle/bundle.txt",
         R"([{"DirPath":"Assets/BundleResources/UI","Strategy":1,"UsedMD5":true},
             {"DirPath":"Assets/BundleResources/Single","Strategy":0,"UsedMD5":true},
             {"DirPath":"Assets/BundleResources/Files","Strategy":2,"UsedMD5":false},
             {"DirPath":"Assets/BundleResources/Raw","Strategy":3}])");
  Author("UI/Panels/Login.txt", "login");
  Author("Single/Panels/Login.txt", "single");
  Author("Files/Panels/Login.txt", "file");
  Author("Loose/thing.txt", "loose");
  Author("Raw/skip.txt", "never packed");
  auto r = BuildBundles(Options());
  ASSERT_TRUE(r.ok) << r.errors.front();
  EXPECT_EQ(r.assetBundles.at("UI/Panels/Login"), "35cb4995bd97ac9b02003535c981ea7e");  // md5("ui_panels@1")
  EXPECT_EQ(r.assetBundles.at("Single/Panels/Login"), FileUtils::md5("single@1"));
  EXPECT_EQ(r.assetBundles.at("Files/Panels/Login"), "files_panels_login@2");
  EXPECT_EQ(r.assetBundles.at("Loose/thing"), "e36f421d1779a95037b8044f73addd4a");  // md5("default@1")
  EXPECT_FALSE(r.assetBundles.count("Raw/skip"));
  EXPECT_EQ(r.configBundle, "00755cf89f512c13df496578650f53ba");
  EXPECT_EQ(r.bundles.at("35cb4995bd97ac9b02003535c981ea7e").readable, "ui_panels@1");
  EXPECT_EQ(r.bundles.at("35cb4995bd97ac9b02003535c981ea7e").assets, std::vector<std::string>{"ui/panels/login"});
}

TEST_F(BundleBuilderTest, WritesThePackageLayoutAndAVersionListThatMatchesIt) {
  Author("ConfigBundle/bundle.txt", R"([{"DirPath":"Assets/BundleResources/UI","Strategy":0,"UsedMD5":false}])");
  Author("UI/a.txt", "A");
  Author("UI/a.txt.meta", "ignored");
  Write(root / "lua/ui/main/Panel.lua", "return {}");
  auto o = Options();
  o.luaRoots = {root / "lua"};
  o.version = "1.2.3";
  o.stage = "Release";
  o.configJson = R"({"Release":{"vergate":"https://example.invalid"}})";
  o.faults.versionListExtra = {"../escape", "/abs/path"};
  auto r = BuildBundles(o);
  ASSERT_TRUE(r.ok) << r.errors.front();
  fs::path bundles = root / "out/Bundles/Windows";
  EXPECT_EQ(Read(root / "out/version.txt"), "1.2.3");
  EXPECT_EQ(Read(root / "out/stage"), "Release");
  EXPECT_EQ(Read(bundles / "fileVersion"), "1");
  EXPECT_EQ(Gunzip(bundles / "config.json"), o.configJson);

  // The prefix is the name and its tail; the container follows.
  std::string manifestFile = Read(bundles / "Windows");
  EXPECT_EQ(manifestFile.substr(0, 14), "Windowsndows" "QB");
  auto decoded = platform::DecodeBundle(std::string_view(manifestFile).substr(12));
  ASSERT_TRUE(decoded);
  auto manifest = platform::AssetBundleManifest::Parse("m", decoded->assets.at(0).payload);
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->GetAllAssetBundles(),
            (std::vector<std::string>{"00755cf89f512c13df496578650f53ba", "e36f421d1779a95037b8044f73addd4a", "ui@1"}));

  const std::string fallback = "e36f421d1779a95037b8044f73addd4a";  // md5("default@1")
  auto lua = platform::AssetBundle::OpenBundle((bundles / fallback).string(), FileUtils::BundlePrefix(fallback).size());
  ASSERT_TRUE(lua);
  auto text = lua->LoadAsset<platform::TextAsset>("luac/ui/main/panel");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), "return {}");
  auto ui = platform::AssetBundle::OpenBundle((bundles / "ui@1").string(), FileUtils::BundlePrefix("ui@1").size());
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->GetAllAssetNames(), std::vector<std::string>{"ui/a"});

  std::istringstream list(Gunzip(bundles / "version_list"));
  std::string line;
  std::vector<std::string> names;
  while (std::getline(list, line)) {
    auto a = line.find('='), b = line.rfind('=');
    ASSERT_NE(a, b) << line;
    std::string name = line.substr(0, a);
    names.push_back(name);
    if (name[0] == '.' || name[0] == '/') continue;
    EXPECT_EQ(line.substr(a + 1, b - a - 1), FileUtils::md5file((root / "out" / name).string())) << name;
    EXPECT_EQ(line.substr(b + 1), std::to_string(fs::file_size(root / "out" / name))) << name;
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(names, (std::vector<std::string>{"../escape", "/abs/path", "Bundles/Windows/00755cf89f512c13df496578650f53ba",
                                             "Bundles/Windows/Windows", "Bundles/Windows/config.json",
                                             "Bundles/Windows/e36f421d1779a95037b8044f73addd4a",
                                             "Bundles/Windows/fileVersion", "Bundles/Windows/ui@1"}));
}

TEST_F(BundleBuilderTest, SeveralLuaRootsPackEveryModuleTheLastRootWinning) {
  Author("ConfigBundle/bundle.txt", R"([{"DirPath":"Assets/BundleResources/UI","Strategy":0,"UsedMD5":false}])");
  Author("UI/a.txt", "A");
  Write(root / "shared/common/Util.lua", "return 'shared util'");
  Write(root / "shared/Only.lua", "return 'only shared'");
  Write(root / "game/common/Util.lua", "return 'game util'");
  Write(root / "local/Bootstrap.lua", "return 'boot'");
  auto o = Options();
  o.luaRoots = {root / "shared", root / "game", root / "local"};
  auto r = BuildBundles(o);
  ASSERT_TRUE(r.ok) << r.errors.front();
  auto lua = OpenFallback();
  ASSERT_TRUE(lua);
  EXPECT_EQ(SortedNames(*lua), (std::vector<std::string>{"luac/bootstrap", "luac/common/util", "luac/only"}));
  EXPECT_EQ(lua->LoadAsset<platform::TextAsset>("luac/common/util")->Text(), "return 'game util'");
  EXPECT_EQ(lua->LoadAsset<platform::TextAsset>("luac/only")->Text(), "return 'only shared'");
}

// A root named with a trailing separator, or through "..", gives the same
// module names as its plain form.
TEST_F(BundleBuilderTest, LuaRootsSpelledDifferentlyPackTheSameModules) {
  Author("UI/a.txt", "A");
  Write(root / "lua/ui/main/Panel.lua", "return {}");
  Write(root / "more/Boot.lua", "return 1");
  auto o = Options();
  o.luaRoots = {root / "lua/", root / "lua/ui/../../more"};
  auto r = BuildBundles(o);
  ASSERT_TRUE(r.ok) << r.errors.front();
  auto lua = OpenFallback();
  ASSERT_TRUE(lua);
  EXPECT_EQ(SortedNames(*lua), (std::vector<std::string>{"luac/boot", "luac/ui/main/panel", "ui/a"}));
}

TEST_F(BundleBuilderTest, OutputIsDeterministic) {
  Author("ConfigBundle/bundle.txt", R"([{"DirPath":"Assets/BundleResources/UI","Strategy":1,"UsedMD5":true},
      {"DirPath":"Assets/BundleResources/Scenes","Strategy":0,"UsedMD5":true}])");
  Author("UI/a/x.txt", "x");
  Author("UI/b/y.tpl.json", R"({"name":"y","$refs":["UI/a/x"],"$lateAtlas":["Common"]})");
  Author("Atlas/common.atlas.json", R"({"sprites":["icon_gold"]})");
  Author("Scenes/Battle/Map01.scene.json", R"({"name":"Map01"})");
  ASSERT_TRUE(BuildBundles(Options("one")).ok);
  ASSERT_TRUE(BuildBundles(Options("two")).ok);
  platform::Files::ListOptions all;
  all.recursive = true;
  auto one = platform::Files::ListFiles(root / "one", all);
  auto two = platform::Files::ListFiles(root / "two", all);
  ASSERT_EQ(one.size(), two.size());
  ASSERT_FALSE(one.empty());
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].lexically_relative(root / "one"), two[i].lexically_relative(root / "two"));
    EXPECT_EQ(Read(one[i]), Read(two[i])) << one[i];
  }
}

TEST_F(BundleBuilderTest, ReferencesBecomeDependenciesAndScenesMakeSceneBundles) {
  Author("ConfigBundle/bundle.txt", R"([{"DirPath":"Assets/BundleResources/UI","Strategy":1,"UsedMD5":false},
      {"DirPath":"Assets/BundleResources/Scenes","Strategy":0,"UsedMD5":false}])");
  Author("UI/a/x.txt", "x");
  Author("UI/b/y.tpl.json", R"({"name":"y","$refs":["UI/a/x","UI/b/z"]})");
  Author("UI/b/z.txt", "z");
  Author("Scenes/Battle/Map01.scene.json", "{}");
  Author("Scenes/Battle/Map010.scene.json", "{}");
  auto o = Options();
  o.prefix = false;
  auto r = BuildBundles(o);
  ASSERT_TRUE(r.ok) << r.errors.front();
  EXPECT_EQ(r.bundles.at("ui_b@1").dependencies, std::set<std::string>{"ui_a@1"});  // not itself
  EXPECT_EQ(r.bundles.at("scenes@1").scenes,
            (std::vector<std::string>{"Assets/BundleResources/Scenes/Battle/Map01.scene",
                                      "Assets/BundleResources/Scenes/Battle/Map010.scene"}));
  std::string file = Read(root / "out/Bundles/Windows/scenes@1");
  EXPECT_EQ(file.substr(0, 4), "QBND");  // no prefix
  auto b = platform::DecodeBundle(file);
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->sceneBundle);
}

TEST_F(BundleBuilderTest, RefusesCollisionsAndBadInput) {
  Author("Scenes/a.scene.json", "{}");
  Author("Other/b.txt", "shares the fallback bundle with the scene");
  EXPECT_FALSE(BuildBundles(Options()).ok);
  fs::remove_all(root / "project");

  Author("UI/a.txt", "1");
  Author("UI/A.json", "2");
  auto r = BuildBundles(Options());
  EXPECT_FALSE(r.ok);
  ASSERT_FALSE(r.errors.empty());
  EXPECT_NE(r.errors.front().find("collision"), std::string::npos);
  EXPECT_FALSE(fs::exists(root / "out/Bundles"));
  // A third file of the same name collides with each one before it.
  Author("UI/a.bytes", "3");
  r = BuildBundles(Options());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(std::count_if(r.errors.begin(), r.errors.end(),
                          [](const std::string& e) { return e.find("asset name collision") != std::string::npos; }),
            3);

  fs::remove_all(root / "project");
  Author("UI/t.tpl.json", "not json");
  EXPECT_FALSE(BuildBundles(Options()).ok);
  fs::remove_all(root / "project");
  Author("UI/t.tpl.json", R"({"$refs":["Nowhere/x"]})");
  Author("ConfigBundle/bundle.txt", R"([{"DirPath":"Assets/BundleResources/Nowhere","Strategy":3}])");
  EXPECT_FALSE(BuildBundles(Options()).ok);
  EXPECT_FALSE(BuildBundles(BuildOptions{}).ok);  // no authoring folder
}

TEST_F(BundleBuilderTest, FaultSwitchesDamageWhatTheyName) {
  Author("ConfigBundle/bundle.txt", R"([{"DirPath":"Assets/BundleResources/UI","Strategy":1,"UsedMD5":false}])");
  Author("UI/a/x.txt", "x");
  Author("UI/b/y.txt", "y");
  Author("UI/c/z.txt", "z");
  auto o = Options();
  o.faults.wrongPrefix = {"ui_a@1"};
  o.faults.truncate = {"ui_b@1"};
  o.faults.missingAssets = {"UI/c/z"};
  auto r = BuildBundles(o);
  ASSERT_TRUE(r.ok) << r.errors.front();
  fs::path dir = root / "out/Bundles/Windows";
  auto offset = [](const std::string& n) { return FileUtils::BundlePrefix(n).size(); };
  EXPECT_FALSE(platform::AssetBundle::OpenBundle((dir / "ui_a@1").string(), offset("ui_a@1")));
  EXPECT_TRUE(platform::AssetBundle::OpenBundle((dir / "ui_a@1").string(), offset("ui_a@1") + 1));
  EXPECT_FALSE(platform::AssetBundle::OpenBundle((dir / "ui_b@1").string(), offset("ui_b@1")));
  auto c = platform::AssetBundle::OpenBundle((dir / "ui_c@1").string(), offset("ui_c@1"));
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->LoadAsset("ui/c/z"));
}

}  // namespace

// Each bad input is an error naming its file, and the output folder keeps
// the last good build: nothing of a failed one lands in it.
TEST_F(BundleBuilderTest, BadInputsFailNamingTheFileAndLeaveTheOutputAsItWas) {
  Author("UI/a.txt", "1");
  Author("UI/t.tpl.json", R"({"name":"ok"})");
  ASSERT_TRUE(BuildBundles(Options()).ok);
  auto snapshot = [&] {
    std::vector<std::pair<std::string, std::string>> files;
    platform::Files::ListOptions all;
    all.recursive = true;
    for (const auto& f : platform::Files::ListFiles(root / "out", all))
      files.emplace_back(f.lexically_relative(root).generic_string(), Read(f));
    std::sort(files.begin(), files.end());
    return files;
  };
  const auto good = snapshot();
  ASSERT_FALSE(good.empty());

  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
  deep += "1";
  for (int i = 0; i < 100000; ++i) deep += "}";
  struct Case {
    const char* name;
    std::function<void(BuildOptions&)> prepare;
    std::string error;  // a part of the first error
  } cases[] = {
      {"deep template", [&](BuildOptions&) { Author("UI/t.tpl.json", deep); },
       "JSON nested deeper than 128 levels: " + (root / "project/Assets/BundleResources/UI/t.tpl.json").string()},
      {"template of 129 levels", [&](BuildOptions&) { Author("UI/t.tpl.json", std::string(128, '[') + "{}" + std::string(128, ']')); },
       "nested deeper than 128"},
      {"bundle.txt not JSON", [&](BuildOptions&) { Author("ConfigBundle/bundle.txt", "not json"); },
       "bundle.txt is not a JSON array: " + (root / "project/Assets/BundleResources/ConfigBundle/bundle.txt").string()},
      {"bundle.txt an object", [&](BuildOptions&) { Author("ConfigBundle/bundle.txt", R"({"DirPath":"x"})"); },
       "bundle.txt is not a JSON array"},
      {"bundle.txt deep", [&](BuildOptions&) { Author("ConfigBundle/bundle.txt", "[" + deep + "]"); },
       "JSON nested deeper than 128 levels"},
      {"unreadable rule", [&](BuildOptions&) { Author("ConfigBundle/bundle.txt", R"([{"DirPath":"Assets/BundleResources/UI","Strategy":"x"}, 3])"); },
       "bundle.txt: 2 rule(s) could not be read"},
      {"missing Lua folder", [&](BuildOptions& o) { o.luaRoots = {root / "nowhere"}; },
       "no Lua folder " + (root / "nowhere").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root / "project");
    Author("UI/a.txt", "2");  // would change the bundle
    Author("UI/t.tpl.json", R"({"name":"ok"})");
    BuildOptions o = Options();
    o.version = "9.9.9";
    c.prepare(o);
    auto r = BuildBundles(o);
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors.front().find(c.error), std::string::npos) << r.errors.front().substr(0, 300);
    EXPECT_EQ(snapshot(), good);
    for (const auto& entry : fs::directory_iterator(root))  // no staging folder left beside the output
      EXPECT_EQ(entry.path().filename().string().find(".out."), std::string::npos) << entry.path();
  }
}
