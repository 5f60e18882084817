#include <gtest/gtest.h>

#include "BundleFixture.h"
#include "RoutineFrames.h"
#include "platform/Asset.h"
#include "platform/BundleFormat.h"
#include "platform/Log.h"
#include "platform/TextAsset.h"
#include "resource/AndroidAssetPlugin.h"
#include "resource/BundleDataItem.h"
#include "resource/FileUtils.h"

namespace {

using namespace Quor::Resource::Bundle;
using platform::LogType;
using resource_test::RoutineFrames;

class BundleMgrTest : public resource_test::BundleFixture {
 protected:
  void SetUp() override {
    BundleFixture::SetUp();
    Author("ConfigBundle/bundle.txt", "[" + Rule("A", 0) + "," + Rule("B", 0) + "," + Rule("C", 0) + "," +
                                          Rule("X", 0) + "," + Rule("Y", 0) + "," + Rule("UI", 1) + "]");
    Author("A/panel.tpl.json", R"({"name":"Panel","$refs":["B/item","C/common"]})");
    Author("B/item.tpl.json", R"({"name":"Item","$refs":["C/common"]})");
    Author("C/common.txt", "shared");
    Author("X/x.tpl.json", R"({"name":"X","$refs":["C/common"]})");
    Author("Y/y.tpl.json", R"({"name":"Y","$refs":["C/common"]})");
    Author("UI/v2.0/dotted.txt", "dotted");
  }

  // What the asset loader does for one synchronous load.
  static std::shared_ptr<platform::Object> LoadAsset(const std::string& path) {
    std::string bundle = BundleConfig::GetBundleName(path, false, true);
    auto b = BundleMgr::Load(bundle, false);
    if (!b) return nullptr;
    std::string key = BundleConfig::GetAssetName(path);
    auto obj = b->LoadAsset(key);
    if (obj) BundleAssetCache::Add(key, obj, bundle);
    return obj;
  }
  static std::shared_ptr<platform::Object> TakeLoaded(const std::string& path) {
    std::string bundle = BundleConfig::GetBundleName(path, false, true);
    std::shared_ptr<platform::AssetBundle> b;
    if (!BundleMgr::TryGet(bundle, b)) return nullptr;
    auto obj = b->LoadAsset(BundleConfig::GetAssetName(path));
    if (obj) BundleAssetCache::Add(BundleConfig::GetAssetName(path), obj, bundle);
    return obj;
  }
  // The package, and a newer c@1 in the persistent root as hot update leaves it.
  void BuildWithDownloadedCopy() {
    Build();
    Author("C/common.txt", "downloaded");
    Quor::Tools::BuildOptions o;
    o.project = dir / "project";
    o.output = dir / "persist";
    ASSERT_TRUE(Quor::Tools::BuildBundles(o).ok);
  }
  static std::vector<int> Counts(std::initializer_list<const char*> names) {
    std::vector<int> out;
    for (auto n : names) out.push_back(BundleMgr::RefCount(n));
    return out;
  }
  static bool Registered(const std::string& name) {
    std::shared_ptr<platform::AssetBundle> b;
    return BundleMgr::TryGet(name, b);
  }
};

TEST_F(BundleMgrTest, ChainIsCountedThroughEveryPathAndReleasedInOrder) {
  auto built = Build();
  EXPECT_EQ(built.bundles.at("a@1").dependencies, (std::set<std::string>{"b@1", "c@1"}));
  BundleMgr::Init();
  ASSERT_TRUE(BundleMgr::Manifest());
  EXPECT_EQ(BundleMgr::GetDependencies("A@1"), (std::vector<std::string>{"b@1", "c@1"}));

  auto panel = std::dynamic_pointer_cast<platform::Asset>(LoadAsset("A/panel"));
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->MissingReferences().empty());
  EXPECT_EQ(Counts({"a@1", "b@1", "c@1"}), (std::vector<int>{1, 1, 2}));
  auto clone = panel->Clone();

  EXPECT_TRUE(BundleAssetCache::Release("a/panel"));
  EXPECT_FALSE(BundleAssetCache::Contains("a/panel"));
  EXPECT_TRUE(BundleMgr::BundleRefInfos().empty());
  EXPECT_TRUE(BundleMgr::Loaded().empty());
  EXPECT_TRUE(platform::IsNull(panel));
  EXPECT_FALSE(platform::IsNull(clone));
  for (const auto& ref : clone->References()) EXPECT_TRUE(ref.Destroyed());
  EXPECT_EQ(platform::AssetBundle::GetAllLoadedAssetBundles().size(), 1u);  // only the manifest bundle
  EXPECT_FALSE(BundleAssetCache::Release("a/panel"));
}

TEST_F(BundleMgrTest, OverlappingAsyncLoadsCountASharedDependencyForEach) {
  Build();
  BundleMgr::Init();
  platform::AssetBundle::SetAsyncFrames(3);
  RoutineFrames frames;
  frames.Start(BundleMgr::LoadAsync("x@1", false));
  frames.Start(BundleMgr::LoadAsync("y@1", false));
  frames.RunUntilIdle();
  auto x = std::dynamic_pointer_cast<platform::Asset>(TakeLoaded("X/x"));
  auto y = std::dynamic_pointer_cast<platform::Asset>(TakeLoaded("Y/y"));
  ASSERT_TRUE(x && y);
  EXPECT_TRUE(y->MissingReferences().empty());
  EXPECT_EQ(Counts({"x@1", "y@1", "c@1"}), (std::vector<int>{1, 1, 2}));

  BundleAssetCache::Release("x/x");
  EXPECT_FALSE(Registered("x@1"));
  EXPECT_EQ(BundleMgr::RefCount("c@1"), 1);
  ASSERT_EQ(y->References().size(), 1u);
  EXPECT_FALSE(y->References()[0].Destroyed());
}

TEST_F(BundleMgrTest, SecondAsyncLoadOfOneBundleWaitsAndCountsOnlyWhenDeep) {
  Build();
  BundleMgr::Init();
  RoutineFrames frames;
  frames.Start(BundleMgr::LoadAsync("c@1", false));
  frames.Start(BundleMgr::LoadAsync("c@1", false));
  frames.RunUntilIdle();
  EXPECT_TRUE(Registered("c@1"));
  EXPECT_EQ(BundleMgr::RefCount("c@1"), 0);
  EXPECT_EQ(platform::AssetBundle::OpenCount("c@1"), 1);

  BundleMgr::UnloadBundle("c@1");
  frames.Start(BundleMgr::LoadAsync("c@1", true));
  frames.Start(BundleMgr::LoadAsync("c@1", true));
  frames.RunUntilIdle();
  EXPECT_EQ(BundleMgr::RefCount("c@1"), 2);
}

TEST_F(BundleMgrTest, SyncLoadDuringAnAsyncLoadFinishesItAndLoadsDependenciesFirst) {
  Build();
  BundleMgr::Init();
  platform::AssetBundle::SetAsyncFrames(2);
  RoutineFrames frames;
  frames.Start(BundleMgr::LoadAsync("b@1", false));
  auto early = BundleMgr::Load("b@1", false);  // pending: handed over at once, not registered
  ASSERT_TRUE(early);
  EXPECT_FALSE(Registered("b@1"));
  frames.RunUntilIdle();
  EXPECT_TRUE(Registered("b@1"));
  BundleMgr::Reset();
  platform::AssetBundle::ResetForTests();
  platform::AssetBundle::SetAsyncFrames(2);
  BundleMgr::Init();

  // a@1 registered, its routine still opening b@1.
  frames.Start(BundleMgr::LoadAsync("a@1", false));
  for (int i = 0; i < 10 && !Registered("a@1"); ++i) frames.Tick();
  ASSERT_TRUE(BundleMgr::IsLoading("a@1"));
  auto panel = std::dynamic_pointer_cast<platform::Asset>(LoadAsset("A/panel"));
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->MissingReferences().empty());
  frames.RunUntilIdle();
  EXPECT_FALSE(BundleMgr::IsLoading("a@1"));
  EXPECT_EQ(Counts({"a@1", "b@1", "c@1"}), (std::vector<int>{1, 1, 2}));
}

TEST_F(BundleMgrTest, AssetTakenBeforeItsDependenciesShowsMissingReferences) {
  Build();
  BundleMgr::Init();
  auto a = BundleMgr::LoadBundleFromFile("a@1");  // no dependencies
  ASSERT_TRUE(a);
  auto panel = a->LoadAsset<platform::PrefabAsset>("a/panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->MissingReferences().size(), 2u);
  EXPECT_TRUE(BundleMgr::BundleRefInfos().empty());
  EXPECT_FALSE(Registered("a@1"));
}

TEST_F(BundleMgrTest, ForcedUnloadDropsCachedAssetsAndLeavesDependencyCounts) {
  Build();
  BundleMgr::Init();
  ASSERT_TRUE(LoadAsset("A/panel"));
  BundleMgr::UnloadBundle("a@1");
  EXPECT_FALSE(BundleAssetCache::Contains("a/panel"));
  EXPECT_FALSE(BundleAssetCache::Release("a/panel"));
  EXPECT_EQ(Counts({"a@1", "b@1", "c@1"}), (std::vector<int>{0, 1, 2}));
}

TEST_F(BundleMgrTest, ReplacedEntryCountsOnAndSurvivesTheOldBundlesUnload) {
  Build();
  BundleMgr::Init();
  auto b = BundleMgr::Load("b@1", false);
  auto c = BundleMgr::Load("c@1", false);
  auto item = b->LoadAsset("b/item");
  auto common = c->LoadAsset("c/common");
  BundleAssetCache::Add("shared", item, "b@1");
  BundleAssetCache::Add("shared", common, "c@1");
  EXPECT_EQ(BundleAssetCache::Entry("shared")->RefCount, 1);
  EXPECT_EQ(BundleMgr::RefCount("b@1"), 1);  // the replaced entry's reference stays counted
  BundleMgr::UnloadBundle("b@1");
  ASSERT_TRUE(BundleAssetCache::Contains("shared"));
  EXPECT_EQ(BundleAssetCache::Get("shared"), common);
}

TEST_F(BundleMgrTest, MultiAssetEntriesNeverReadPastTheEnd) {
  auto o1 = std::make_shared<platform::TextAsset>("1", "1");
  auto o2 = std::make_shared<platform::TextAsset>("2", "2");
  struct {
    std::vector<std::shared_ptr<platform::Object>> objs;
    std::shared_ptr<platform::Object> expected;
  } cases[] = {{{o1, o2}, o2}, {{o1}, o1}, {{}, nullptr}};
  for (auto& c : cases) {
    auto e = BundleAssetCache::Add("multi", c.objs, "");
    EXPECT_EQ(e->Object, c.expected);
    EXPECT_EQ(e->BundlePath, "multi");
    ASSERT_TRUE(BundleAssetCache::GetAll("multi"));
    EXPECT_EQ(BundleAssetCache::GetAll("multi")->size(), c.objs.size());
  }
}

// A single asset's entry holds it twice (Object and the one-element Objects);
// its bundle is the name given, moved in or copied, or the key when empty.
TEST_F(BundleMgrTest, SingleAssetEntriesNameTheirBundle) {
  auto o = std::make_shared<platform::TextAsset>("t", "t");
  std::string moved = "digest_of_a_bundle_name_longer_than_a_short_string@1";
  const std::string copied = "copied@1";
  auto a = BundleAssetCache::Add("a", o, std::move(moved));
  auto b = BundleAssetCache::Add("b", o, copied);
  auto c = BundleAssetCache::Add("c", o, "");
  EXPECT_EQ(a->BundlePath, "digest_of_a_bundle_name_longer_than_a_short_string@1");
  EXPECT_EQ(b->BundlePath, "copied@1");
  EXPECT_EQ(copied, "copied@1");
  EXPECT_EQ(c->BundlePath, "c");
  for (const auto& e : {a, b, c}) {
    EXPECT_EQ(e->Object, o);
    ASSERT_EQ(e->Objects().size(), 1u);
    EXPECT_EQ(e->Objects()[0], o);
    EXPECT_EQ(BundleMgr::RefCount(e->BundlePath), 1);
  }
  EXPECT_TRUE(BundleAssetCache::Release("a"));
  EXPECT_FALSE(BundleAssetCache::Contains("a"));
  EXPECT_EQ(BundleMgr::RefCount("digest_of_a_bundle_name_longer_than_a_short_string@1"), 0);

  // A dropped entry is made new again with its storage: the next entry's
  // bundle name needs no allocation of its own, and it starts clean.
  const char* storage = a->BundlePath.data();
  const BundleAsset* dropped = a.get();
  a.reset();
  auto d = BundleAssetCache::Add("d", o, std::string("another_digest_of_a_bundle_name_longer_than_short@1"));
  EXPECT_EQ(d.get(), dropped);
  EXPECT_EQ(d->BundlePath.data(), storage);
  EXPECT_EQ(d->BundlePath, "another_digest_of_a_bundle_name_longer_than_short@1");
  EXPECT_EQ(d->RelPath, "d");
  EXPECT_EQ(d->RefCount, 1);
  EXPECT_EQ(BundleMgr::RefCount(d->BundlePath), 1);
  ASSERT_EQ(d->Objects().size(), 1u);
}

// An entry counts on the record of the bundle it names without looking it up
// by name; that record is dropped by a reset, and an entry retained under
// another name moves to that bundle's list. Each bundle's unload then removes
// exactly the entries listed in it.
TEST_F(BundleMgrTest, EntriesFollowTheirBundleRecordThroughResetsAndRetainsElsewhere) {
  auto t = std::make_shared<platform::TextAsset>("t", "t");
  for (const char* key : {"k0", "k1", "k2", "k3"}) BundleAssetCache::Add(key, t, "one@1");
  EXPECT_TRUE(BundleAssetCache::Release("k2"));
  EXPECT_TRUE(BundleAssetCache::Release("k0"));
  EXPECT_EQ(BundleAssetCache::Get("k3"), t);
  EXPECT_EQ(BundleMgr::RefCount("one@1"), 3);
  BundleMgr::Retain("other@1", BundleAssetCache::Entry("k1"));
  EXPECT_EQ(BundleMgr::RefCount("other@1"), 1);
  BundleMgr::UnloadBundle("other@1");
  EXPECT_FALSE(BundleAssetCache::Contains("k1"));
  EXPECT_TRUE(BundleAssetCache::Contains("k3"));
  BundleMgr::UnloadBundle("one@1");
  EXPECT_FALSE(BundleAssetCache::Contains("k3"));

  BundleAssetCache::Add("kept", t, "two@1");
  BundleMgr::Reset();
  EXPECT_EQ(BundleMgr::RefCount("two@1"), 0);
  BundleMgr::Retain("two@1", nullptr);  // a new record, where the old one was
  EXPECT_EQ(BundleAssetCache::Get("kept"), t);
  EXPECT_EQ(BundleMgr::RefCount("two@1"), 2);
  BundleMgr::Release("two@1");
  EXPECT_TRUE(BundleAssetCache::Release("kept"));  // the last count: the bundle unloads its entries
  EXPECT_EQ(BundleMgr::RefCount("two@1"), 0);
  EXPECT_FALSE(BundleAssetCache::Contains("kept"));
}

TEST_F(BundleMgrTest, ReleaseErrorsLeaveCountsUnchanged) {
  platform::LogCapture log;
  BundleMgr::Release("nothing@1");
  EXPECT_TRUE(log.Contains(LogType::Error, "Release 失败：文件不存在 nothing@1"));
  BundleMgr::Retain("unloaded@1", nullptr);
  BundleMgr::Release("unloaded@1");
  BundleMgr::Release("unloaded@1");
  EXPECT_TRUE(log.Contains(LogType::Error, "Release 失败：文件引用计数小于1 unloaded@1"));
  EXPECT_EQ(BundleMgr::RefCount("unloaded@1"), 0);
}

TEST_F(BundleMgrTest, DamagedOrMissingBundlesFailCleanly) {
  Quor::Tools::BuildOptions o;
  o.faults.wrongPrefix = {"b@1"};
  o.faults.truncate = {"c@1"};
  Build(o);
  BundleMgr::Init();
  for (const char* name : {"b@1", "c@1", "missing@1", ""}) {
    platform::LogCapture log;
    EXPECT_EQ(BundleMgr::Load(name, true), nullptr) << name;
    EXPECT_TRUE(log.Contains(LogType::Error, std::string("LoadBundleFromFile 文件加载失败，") + name)) << name;
    EXPECT_FALSE(Registered(name));
    EXPECT_EQ(BundleMgr::RefCount(name), 0);
    RoutineFrames frames;
    frames.Start(BundleMgr::LoadAsync(name, true));
    frames.RunUntilIdle();
    EXPECT_FALSE(Registered(name));
    EXPECT_FALSE(BundleMgr::IsLoading(name));
  }
  // a@1 itself loads; its broken dependencies are simply not there.
  auto panel = std::dynamic_pointer_cast<platform::Asset>(LoadAsset("A/panel"));
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->MissingReferences().size(), 2u);
}

TEST_F(BundleMgrTest, ManifestNamingAMissingBundleOrACycleIsSafe) {
  Quor::Tools::BuildOptions o;
  o.faults.ghostDependency = {{"x@1", "ghost@1"}};
  o.faults.cycles = {{"x@1", "y@1"}};
  Build(o);
  BundleMgr::Init();
  EXPECT_EQ(BundleMgr::GetDependencies("x@1"), (std::vector<std::string>{"c@1", "ghost@1", "y@1"}));
  platform::LogCapture log;
  ASSERT_TRUE(LoadAsset("X/x"));
  EXPECT_TRUE(log.Contains(LogType::Error, "LoadBundleFromFile 文件加载失败，ghost@1"));
  // y lists x back, so x holds one reference through y: the cycle keeps both.
  EXPECT_EQ(Counts({"x@1", "y@1", "c@1", "ghost@1"}), (std::vector<int>{2, 1, 2, 0}));
  EXPECT_TRUE(BundleAssetCache::Release("x/x"));
  EXPECT_EQ(Counts({"x@1", "y@1", "c@1"}), (std::vector<int>{1, 1, 2}));
}

TEST_F(BundleMgrTest, ResetWithALoadInFlightRegistersNothing) {
  Build();
  BundleMgr::Init();
  platform::AssetBundle::SetAsyncFrames(3);
  RoutineFrames frames;
  frames.Start(BundleMgr::LoadAsync("c@1", true));
  frames.Tick();
  BundleMgr::Reset();
  frames.RunUntilIdle();
  EXPECT_FALSE(Registered("c@1"));
  EXPECT_FALSE(BundleMgr::IsLoading("c@1"));
  EXPECT_TRUE(BundleMgr::BundleRefInfos().empty());
  EXPECT_TRUE(BundleMgr::GetDependencies("a@1").empty());  // no manifest until Init again
  platform::AssetBundle::UnloadAllAssetBundles(true);
  BundleMgr::Init();
  EXPECT_FALSE(BundleMgr::GetDependencies("a@1").empty());
}

TEST_F(BundleMgrTest, PrefixedDottedBundleRoundTrips) {
  auto built = Build();
  ASSERT_TRUE(built.bundles.count("ui_v2.0@1"));
  auto file = built.bundleDir / "ui_v2.0@1";
  EXPECT_EQ(resource_test::ReadText(file).rfind("ui_v2.0@1", 0), 0u);
  auto text = std::dynamic_pointer_cast<platform::TextAsset>(LoadAsset("UI/v2.0/dotted"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), "dotted");
  EXPECT_TRUE(BundleMgr::ExistBundle("ui_v2.0@1"));
  EXPECT_FALSE(BundleMgr::ExistBundle("nothing@1"));
}

TEST_F(BundleMgrTest, PersistentCopyOfABundleWins) {
  BuildWithDownloadedCopy();
  BundleMgr::Init();
  auto text = std::dynamic_pointer_cast<platform::TextAsset>(LoadAsset("C/common"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), "downloaded");
  BundleAssetCache::Release("c/common");
  std::filesystem::remove(dir / "persist/Bundles/Windows/c@1");
  text = std::dynamic_pointer_cast<platform::TextAsset>(LoadAsset("C/common"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), "shared");
}

TEST_F(BundleMgrTest, EditorWithoutGameUpdateReadsOnlyThePackage) {
  BuildWithDownloadedCopy();
  auto editor = platform::DeviceProfile::Current();
  editor.platform = platform::RuntimePlatform::WindowsEditor;
  platform::ScopedDeviceProfile scope(editor);
  ResPathMgr::Reinitialize();
  setting->SetOpenGameUpdate(false);
  BundleMgr::Init();
  auto text = std::dynamic_pointer_cast<platform::TextAsset>(LoadAsset("C/common"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), "shared");
  EXPECT_TRUE(BundleMgr::ExistBundle("c@1"));
  BundleMgr::Reset();
  BundleAssetCache::Clear();
  platform::AssetBundle::UnloadAllAssetBundles(true);
}

TEST_F(BundleMgrTest, AndroidPackagedBundlesOpenThroughTheJavaReader) {
  Quor::Tools::BuildOptions o;
  o.project = dir / "project";
  o.output = dir / "apk";
  o.platform = "Android";
  ASSERT_TRUE(Quor::Tools::BuildBundles(o).ok);
  auto android = platform::DeviceProfile::Current();
  android.platform = platform::RuntimePlatform::Android;
  android.dataPath = "/data/app/base.apk";
  platform::ScopedDeviceProfile scope(android);
  ResPathMgr::Reinitialize();
  auto java = std::make_shared<resource_test::FolderJavaClass>(dir / "apk");
  AndroidAssetPlugin::SetClassFactory([java](const std::string&) { return java; });
  platform::AssetBundle::SetPackageReader([](const std::string& entry) -> std::optional<std::string> {
    if (!AndroidAssetPlugin::IsAssetExists(entry)) return std::nullopt;
    auto bytes = AndroidAssetPlugin::GetAssetBytes(entry);
    return std::string(bytes.begin(), bytes.end());
  });
  BundleMgr::Init();
  ASSERT_TRUE(BundleMgr::Manifest());  // the 12-byte prefix of "Android"
  auto panel = std::dynamic_pointer_cast<platform::Asset>(LoadAsset("A/panel"));
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->MissingReferences().empty());
  EXPECT_EQ(Counts({"a@1", "b@1", "c@1"}), (std::vector<int>{1, 1, 2}));
  BundleMgr::Reset();
  BundleAssetCache::Clear();
  platform::AssetBundle::UnloadAllAssetBundles(true);
  AndroidAssetPlugin::SetClassFactory(nullptr);
}

TEST_F(BundleMgrTest, ConfigDocumentComesFromItsBundleWhichIsNotLeftLoaded) {
  Build();
  EXPECT_EQ(BundleConfig::GetBundleName("A/panel", false, true), "a@1");
  EXPECT_EQ(platform::AssetBundle::GetAllLoadedAssetBundles().size(), 0u);

  // A config bundle without the document: no rules, and it is unloaded too.
  std::string name = Quor::Utils::FileUtils::md5("configbundle@1");
  platform::BundleContents c;
  c.name = name;
  c.assets.push_back({"other", platform::AssetKind::Text, "[]", {}, {}});
  auto bytes = Quor::Utils::FileUtils::BundlePrefix(name);
  resource_test::WriteText(dir / "package/Bundles/Windows" / name,
                           std::string(bytes.begin(), bytes.end()) + platform::EncodeBundle(c));
  BundleConfig::Reset();
  EXPECT_EQ(BundleConfig::GetBundleName("A/panel", false, true), "e36f421d1779a95037b8044f73addd4a");
  EXPECT_TRUE(BundleDataItem::BundleItems->empty());
  EXPECT_EQ(platform::AssetBundle::GetAllLoadedAssetBundles().size(), 0u);

  // A config bundle registered by a loader stays loaded and registered.
  BundleConfig::Reset();
  auto registered = BundleMgr::Load(name, true);
  ASSERT_TRUE(registered);
  BundleDataItem::GetConfig();
  EXPECT_FALSE(platform::IsNull(registered));
  EXPECT_TRUE(Registered(name));
}

}  // namespace
