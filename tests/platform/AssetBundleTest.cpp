#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "support/TempFolder.h"
#include "platform/AssetBundle.h"
#include "platform/AssetBundleManifest.h"
#include "platform/BundleFormat.h"
#include "platform/Log.h"
#include "platform/MappedFile.h"
#include "platform/SpriteAtlas.h"
#include "platform/TextAsset.h"

namespace platform {
namespace {

BundleContents Sample(const std::string& name) {
  BundleContents c;
  c.name = name;
  c.assets.push_back({"ui/panels/login", AssetKind::Text, "\xEF\xBB\xBFhello", {}, {}});
  c.assets.push_back({"ui/panels/shop", AssetKind::Template, R"({"name":"Shop"})",
                      {{"atlas_common@1", "atlas/common"}}, {"LateTag"}});
  c.assets.push_back({"atlas/common", AssetKind::SpriteAtlas, R"({"sprites":["icon_gold","icon_gem"]})", {}, {}});
  c.assets.push_back({"i18n/en", AssetKind::Text, "en", {}, {}});
  c.assets.push_back({"i18n/zh/en", AssetKind::Text, "shared segment", {}, {}});
  return c;
}

void Write(const std::filesystem::path& p, const std::string& prefix, const std::string& container) {
  std::ofstream(p, std::ios::binary) << prefix << container;
}

class AssetBundleTest : public ::testing::Test {
 protected:
  void SetUp() override { AssetBundle::ResetForTests(); }
  void TearDown() override { AssetBundle::ResetForTests(); }
  std::string Make(const BundleContents& c, const std::string& prefix = "") {
    auto p = dir / c.name;
    Write(p, prefix, EncodeBundle(c));
    return p.string();
  }
  testing::TempFolder dir;
};

TEST(BundleFormatTest, RoundTripKeepsEveryField) {
  BundleContents c = Sample("b");
  c.sceneBundle = true;
  c.scenes.push_back({"Assets/BundleResources/Scenes/Battle/Map01.scene", "{}"});
  auto back = DecodeBundle(EncodeBundle(c));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "b");
  EXPECT_TRUE(back->sceneBundle);
  ASSERT_EQ(back->assets.size(), c.assets.size());
  for (size_t i = 0; i < c.assets.size(); ++i) {
    EXPECT_EQ(back->assets[i].name, c.assets[i].name);
    EXPECT_EQ(back->assets[i].kind, c.assets[i].kind);
    EXPECT_EQ(back->assets[i].payload, c.assets[i].payload);
    EXPECT_EQ(back->assets[i].refs, c.assets[i].refs);
    EXPECT_EQ(back->assets[i].lateAtlasTags, c.assets[i].lateAtlasTags);
  }
  ASSERT_EQ(back->scenes.size(), 1u);
  EXPECT_EQ(back->scenes[0].path, c.scenes[0].path);
}

TEST(BundleFormatTest, EveryTruncationAndForeignBytesFailCleanly) {
  std::string bytes = EncodeBundle(Sample("b"));
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::string error;
    EXPECT_FALSE(DecodeBundle(std::string_view(bytes).substr(0, n), &error)) << n;
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(DecodeBundle(bytes.substr(1), &error));  // a prefix one byte too short
  EXPECT_NE(error.find("magic"), std::string::npos);
  std::string badVersion = bytes;
  badVersion[4] = 9;
  EXPECT_FALSE(DecodeBundle(badVersion));
}

TEST_F(AssetBundleTest, OpensAtTheOffsetAndRefusesAWrongOne) {
  std::string path = Make(Sample("b"), "PREFIX-BYTES");
  LogCapture log;
  EXPECT_EQ(AssetBundle::OpenBundle(path, 11), nullptr);
  EXPECT_EQ(AssetBundle::OpenBundle(path, 13), nullptr);
  EXPECT_EQ(AssetBundle::OpenBundle(path, 0), nullptr);
  EXPECT_EQ(AssetBundle::OpenBundle((dir / "missing").string(), 0), nullptr);
  EXPECT_EQ(log.Count(LogType::Error), 4u);
  auto b = AssetBundle::OpenBundle(path, 12);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Identity(), "b");
}

TEST_F(AssetBundleTest, NameMatchingIsCaseInsensitiveAndTakesUniqueLastSegments) {
  auto b = AssetBundle::OpenBundle(Make(Sample("b")));
  ASSERT_TRUE(b);
  auto text = b->LoadAsset<TextAsset>("UI/Panels/Login");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), "hello");
  EXPECT_EQ(text->Bytes(), "\xEF\xBB\xBFhello");
  EXPECT_EQ(b->LoadAsset("ui/panels/login"), text);  // the same object while loaded
  EXPECT_EQ(b->LoadAsset("login"), text);             // unique last segment
  EXPECT_EQ(b->LoadAsset("en"), nullptr);             // "i18n/en" and "i18n/zh/en" share it
  EXPECT_EQ(b->LoadAsset("ui/panels"), nullptr);
  EXPECT_EQ(b->LoadAsset<SpriteAtlas>("ui/panels/login"), nullptr);  // wrong type
  auto texts = b->LoadAllAssets<TextAsset>();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1]->Text(), "en");
}

// Enough names that the lookup tables collide and probe; repeated names and
// shared segments among them.
TEST_F(AssetBundleTest, ManyNamesEachFoundByFullNameAndUniqueSegment) {
  BundleContents c;
  c.name = "many";
  for (int i = 0; i < 3000; ++i)
    c.assets.push_back({"Dir" + std::to_string(i % 7) + "/Asset_" + std::to_string(i), AssetKind::Text,
                        std::to_string(i), {}, {}});
  c.assets.push_back({"dir0/asset_0", AssetKind::Text, "repeated", {}, {}});  // same name, other case
  c.assets.push_back({"other/Asset_1", AssetKind::Text, "shares a segment", {}, {}});
  auto b = AssetBundle::OpenBundle(Make(c));
  ASSERT_TRUE(b);
  for (int i = 0; i < 3000; ++i) {
    std::string name = "DIR" + std::to_string(i % 7) + "/ASSET_" + std::to_string(i);
    auto t = b->LoadAsset<TextAsset>(name);
    ASSERT_TRUE(t) << name;
    EXPECT_EQ(t->Text(), std::to_string(i)) << name;  // a repeated name keeps its first entry
    if (i > 1) {
      EXPECT_EQ(b->LoadAsset("asset_" + std::to_string(i)), t) << i;
    }
  }
  EXPECT_EQ(b->LoadAsset("asset_1"), nullptr);  // two entries end in it
  EXPECT_EQ(b->LoadAsset("asset_0"), nullptr);
  EXPECT_EQ(b->LoadAsset("dir0/asset_3000"), nullptr);
  EXPECT_EQ(b->GetAllAssetNames().size(), 3002u);
  EXPECT_EQ(b->GetAllAssetNames()[3001], "other/Asset_1");
}

// A capital letter at any place of a name matches its lower case; the
// characters beside the letters and bytes past ASCII match only themselves.
TEST_F(AssetBundleTest, CaseFoldsAsciiLettersOnlyAtEveryPosition) {
  const std::string stored = "AZ@[\xC1";
  const std::string folded = "az`{\xE1";
  BundleContents c;
  c.name = "fold";
  auto name = [](size_t pos, char ch) { return "p" + std::string(pos, 'x') + ch + "tail"; };
  for (size_t pos = 0; pos < 17; ++pos)
    for (char ch : stored) c.assets.push_back({name(pos, ch), AssetKind::Text, name(pos, ch), {}, {}});
  auto b = AssetBundle::OpenBundle(Make(c));
  ASSERT_TRUE(b);
  for (size_t pos = 0; pos < 17; ++pos) {
    for (size_t k = 0; k < stored.size(); ++k) {
      auto same = b->LoadAsset<TextAsset>(name(pos, stored[k]));
      ASSERT_TRUE(same) << pos << " " << k;
      EXPECT_EQ(same->Bytes(), name(pos, stored[k]));
      auto other = b->LoadAsset<TextAsset>(name(pos, folded[k]));
      if (k < 2) EXPECT_EQ(other, same) << pos << " " << k;  // a letter
      else EXPECT_EQ(other, nullptr) << pos << " " << k;
    }
  }
}

TEST(MappedFileTest, WholeFilesAndRefusals) {
  testing::TempFolder dir;
  std::ofstream(dir / "data", std::ios::binary) << std::string("a\0b", 3);
  std::ofstream(dir / "empty", std::ios::binary);
  std::filesystem::create_directories(dir / "folder");
  auto f = MappedFile::Open((dir / "data").string());
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Bytes(), std::string_view("a\0b", 3));
  const char* at = f->Bytes().data();
  MappedFile moved = std::move(*f);
  EXPECT_EQ(moved.Bytes().data(), at);  // views into the bytes survive a move
  auto empty = MappedFile::Open((dir / "empty").string());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->Bytes().empty());
  for (const char* bad : {"missing", "folder", "data/below"}) {
    std::string why;
    EXPECT_FALSE(MappedFile::Open((dir / bad).string(), &why)) << bad;
    EXPECT_EQ(why, "file not found") << bad;
  }
  EXPECT_EQ(MappedFile::FromBytes("held").Bytes(), "held");
}

TEST_F(AssetBundleTest, StrictIdentityRefusesASecondOpenLenientGivesAnother) {
  std::string path = Make(Sample("b"));
  auto first = AssetBundle::OpenBundle(path);
  ASSERT_TRUE(first);
  LogCapture log;
  EXPECT_EQ(AssetBundle::OpenBundle(path), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "already loaded"));
  AssetBundle::SetStrictIdentity(false);
  auto second = AssetBundle::OpenBundle(path);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(AssetBundle::OpenCount("b"), 2);
  AssetBundle::SetStrictIdentity(true);
  first->Unload(true);
  second->Unload(true);
  EXPECT_TRUE(AssetBundle::OpenBundle(path));  // identity freed
}

TEST_F(AssetBundleTest, UnloadDestroysAssetsWhileClonesSurviveWithDestroyedReferences) {
  BundleContents atlas;
  atlas.name = "atlas_common@1";
  atlas.assets.push_back({"atlas/common", AssetKind::SpriteAtlas, R"({"sprites":["icon_gold"]})", {}, {}});
  auto dep = AssetBundle::OpenBundle(Make(atlas));
  auto b = AssetBundle::OpenBundle(Make(Sample("b")));
  ASSERT_TRUE(dep && b);
  auto tpl = b->LoadAsset<PrefabAsset>("ui/panels/shop");
  ASSERT_TRUE(tpl);
  ASSERT_EQ(tpl->References().size(), 1u);
  EXPECT_FALSE(tpl->References()[0].Missing());
  EXPECT_EQ(tpl->LateAtlasTags(), std::vector<std::string>{"LateTag"});
  auto clone = tpl->Clone();
  dep->Unload(true);
  EXPECT_TRUE(clone->References()[0].Destroyed());
  b->Unload(true);
  EXPECT_TRUE(IsNull(tpl));
  EXPECT_TRUE(IsNull(b));
  EXPECT_FALSE(IsNull(clone));
  EXPECT_TRUE(clone->Source()->IsDestroyed());
  EXPECT_EQ(b->LoadAsset("ui/panels/shop"), nullptr);
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundleTest, UnloadWithoutObjectsKeepsAssetsAlive) {
  auto b = AssetBundle::OpenBundle(Make(Sample("b")));
  auto text = b->LoadAsset("login");
  b->Unload(false);
  EXPECT_TRUE(IsNull(b));
  EXPECT_FALSE(IsNull(text));
}

// A text from a mapped file, or from a small one read whole, views those
// bytes and keeps them alive; one from other bytes in memory (a large bundle
// the package reader gave) holds its own copy. Either way its bytes outlive
// the bundle, its handle and the file (replaced by renaming, as writers do).
TEST_F(AssetBundleTest, TextsKeepTheirBytesOnceTheBundleAndItsFileAreGone) {
  BundleContents small = Sample("texts");
  BundleContents large = Sample("large");
  large.assets.push_back({"pad", AssetKind::Text, std::string(MappedFile::kSmallFile + 1, 'p'), {}, {}});
  const std::string smallBytes = EncodeBundle(small), largeBytes = EncodeBundle(large);
  AssetBundle::SetPackageReader([&](const std::string& entry) -> std::optional<std::string> {
    if (entry == "texts") return smallBytes;
    if (entry == "large") return largeBytes;
    return std::nullopt;
  });
  for (const std::string& path : {Make(small), Make(large), std::string("jar:file:///app.apk!/assets/texts"),
                                  std::string("jar:file:///app.apk!/assets/large")}) {
    SCOPED_TRACE(path);
    auto b = AssetBundle::OpenBundle(path);
    ASSERT_TRUE(b);
    auto text = b->LoadAsset<TextAsset>("login");
    auto other = b->LoadAsset<TextAsset>("i18n/en");
    ASSERT_TRUE(text && other);
    auto copy = std::static_pointer_cast<TextAsset>(text->Clone());
    b->Unload(false);
    b.reset();
    if (path.rfind("jar:", 0) != 0) {
      Write(dir / "replacement", "", EncodeBundle(BundleContents{"texts", false, {}, {}}));
      std::filesystem::rename(dir / "replacement", path);
      std::filesystem::remove(path);
    }
    EXPECT_EQ(text->Bytes(), "\xEF\xBB\xBFhello");
    EXPECT_EQ(text->Text(), "hello");
    EXPECT_EQ(other->Bytes(), "en");
    EXPECT_EQ(copy->Bytes(), text->Bytes());
    EXPECT_NE(copy->Bytes().data(), text->Bytes().data());
  }
  AssetBundle::SetPackageReader(nullptr);
}

TEST_F(AssetBundleTest, ReferenceToABundleNotLoadedIsMissing) {
  auto b = AssetBundle::OpenBundle(Make(Sample("b")));
  auto tpl = b->LoadAsset<PrefabAsset>("ui/panels/shop");
  ASSERT_EQ(tpl->MissingReferences().size(), 1u);
  EXPECT_EQ(tpl->MissingReferences()[0].bundle, "atlas_common@1");
  EXPECT_TRUE(tpl->Clone()->References()[0].Missing());
}

TEST_F(AssetBundleTest, AsyncOpenCompletesAfterTheConfiguredFramesOrWhenReadEarly) {
  std::string path = Make(Sample("b"));
  AssetBundle::SetAsyncFrames(3);
  auto req = AssetBundle::OpenBundleAsync(path);
  for (int f = 0; f < 2; ++f) {
    AssetBundle::AdvanceFrame();
    EXPECT_FALSE(req->IsDone());
  }
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  AssetBundle::AdvanceFrame();
  EXPECT_TRUE(req->IsDone());
  ASSERT_TRUE(req->assetBundle());
  EXPECT_EQ(AssetBundle::PendingOpens(), 0u);

  BundleContents other = Sample("c");
  auto early = AssetBundle::OpenBundleAsync(Make(other));
  auto b = early->assetBundle();  // finishes now
  EXPECT_TRUE(early->IsDone());
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Identity(), "c");
  EXPECT_EQ(AssetBundle::PendingOpens(), 0u);

  auto missing = AssetBundle::OpenBundleAsync((dir / "nope").string());
  AssetBundle::AdvanceFrame();
  AssetBundle::AdvanceFrame();
  AssetBundle::AdvanceFrame();
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->assetBundle(), nullptr);
}

TEST_F(AssetBundleTest, ScenePathsKeepOrderAndCase) {
  BundleContents c;
  c.name = "scenes@1";
  c.sceneBundle = true;
  c.scenes.push_back({"Assets/BundleResources/Scenes/Battle/Map01.scene", "{}"});
  c.scenes.push_back({"Assets/BundleResources/Scenes/Battle/Map010.scene", "{\"n\":1}"});
  auto b = AssetBundle::OpenBundle(Make(c));
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->isStreamedSceneAssetBundle());
  EXPECT_EQ(b->GetAllScenePaths(), (std::vector<std::string>{"Assets/BundleResources/Scenes/Battle/Map01.scene",
                                                             "Assets/BundleResources/Scenes/Battle/Map010.scene"}));
  EXPECT_EQ(b->GetScenePayload("Assets/BundleResources/Scenes/Battle/Map010.scene"), "{\"n\":1}");
}

TEST(AssetBundleManifestTest, AllDependenciesIsABreadthFirstClosureSafeAgainstCycles) {
  struct Case {
    const char* doc;
    const char* bundle;
    std::vector<std::string> expected;
  } cases[] = {
      {R"({"bundles":{"a":["b","c"],"b":["c"],"c":[]}})", "a", {"b", "c"}},
      {R"({"bundles":{"a":["b"],"b":["d","c"],"c":["a"],"d":[]}})", "a", {"b", "d", "c"}},
      {R"({"bundles":{"a":["b"],"b":["a"]}})", "b", {"a"}},
      {R"({"bundles":{"a":["a","ghost"]}})", "a", {"ghost"}},
      {R"({"bundles":{"a":["b"]}})", "unknown", {}},
  };
  for (const auto& c : cases) {
    auto m = AssetBundleManifest::Parse("AssetBundleManifest", c.doc);
    ASSERT_TRUE(m) << c.doc;
    EXPECT_EQ(m->GetAllDependencies(c.bundle), c.expected) << c.doc;
  }
  std::string error;
  EXPECT_FALSE(AssetBundleManifest::Parse("m", R"({"bundles":{"a":"b"}})", &error));
  EXPECT_FALSE(AssetBundleManifest::Parse("m", "[]", &error));
}

}  // namespace
}  // namespace platform
