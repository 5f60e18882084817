// The asset loader over bundles built by the bundle builder, frame-stepped
// on a real runtime.
#include <gtest/gtest.h>

#include <stdexcept>

#include "LoaderFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/TextAsset.h"
#include "resource/ResourceManager.h"

namespace {

using Quor::Resource::AssetsMgr;
using Quor::Resource::AsyncResItem;
using Quor::Resource::ResourceManager;
using Quor::Resource::Bundle::BundleAssetCache;
using ObjectPtr = std::shared_ptr<platform::Object>;

class AssetsMgrTest : public resource_test::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    Author("ConfigBundle/bundle.txt", "[" + Rule("UI", 1) + "," + Rule("Atlas", 2) + "," + Rule("Items", 2) + "]");
    Author("UI/Panels/hello.txt", "hello");
    Author("UI/Panels/window.tpl.json", R"({"name":"Window","children":[{"name":"Body"}]})");
    Author("Atlas/common.atlas.json", R"({"sprites":["icon_gold","Icon_Silver"]})");
    Author("Atlas/shop.atlas.json", R"({"sprites":["icon_gold"]})");
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) Author(std::string("Items/") + n + ".txt", n);
  }

  static std::string TextOf(const ObjectPtr& o) {
    auto t = std::dynamic_pointer_cast<platform::TextAsset>(o);
    return t ? std::string(t->Text()) : "<null>";
  }
};

TEST_F(AssetsMgrTest, SynchronousLoadIsCachedOnceAndCountedPerCall) {
  Start();
  platform::LogCapture log;
  auto a = loader->LoadAsset("UI/Panels/Hello", "");
  auto b = loader->LoadAsset("ui/panels/hello", "");
  EXPECT_EQ(TextOf(a), "hello");
  EXPECT_EQ(a, b);  // mixed and lower case share one entry
  EXPECT_EQ(EntryCount("ui/panels/hello"), 2);
  EXPECT_EQ(BundleCount("ui_panels@1"), 2);

  // An existing bundle without the asset: null and no log line.
  EXPECT_EQ(loader->LoadAsset("UI/Panels/nothing", ""), nullptr);
  EXPECT_EQ(log.Count(platform::LogType::Error), 0u);
  EXPECT_TRUE(AssetsMgr::CheckExistFile("UI/Panels/nothing", ""));

  // No bundle at all.
  EXPECT_EQ(loader->LoadAsset("UI/Missing/x", ""), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogType::Error,
                           "LoadAsset AssetBundle Is Null.\n name:ui/missing/x\n bundleName：ui_missing@1\n"));
  EXPECT_FALSE(AssetsMgr::CheckExistFile("UI/Missing/x", ""));
}

TEST_F(AssetsMgrTest, JoinedRequestsEachHoldAReference) {
  Start();
  std::vector<std::pair<int, ObjectPtr>> calls;
  std::vector<std::shared_ptr<AsyncResItem>> items;
  for (int i = 0; i < 3; ++i)
    items.push_back(loader->LoadAssetAsync("UI/Panels/hello", [&, i](ObjectPtr o) { calls.emplace_back(i, o); }));
  EXPECT_EQ(items[0], items[1]);
  EXPECT_EQ(items[0], items[2]);
  EXPECT_EQ(AssetsMgr::resAsyncLoadAsset.loadList.size(), 1u);
  EXPECT_TRUE(calls.empty());

  Tick();
  ASSERT_EQ(calls.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].first, i);
    EXPECT_EQ(calls[i].second, calls[0].second);
  }
  EXPECT_TRUE(items[0]->IsDone);
  EXPECT_TRUE(items[0]->Success);
  EXPECT_EQ(EntryCount("ui/panels/hello"), 3);
  EXPECT_EQ(BundleCount("ui_panels@1"), 3);

  // Each request gives its own reference back; nothing unloads early.
  auto asset = calls[0].second;
  EXPECT_TRUE(ResourceManager::Release("UI/Panels/hello"));
  EXPECT_TRUE(ResourceManager::Release("UI/Panels/hello"));
  EXPECT_TRUE(Registered("ui_panels@1"));
  EXPECT_FALSE(platform::IsNull(asset));
  EXPECT_TRUE(ResourceManager::Release("UI/Panels/hello"));
  EXPECT_FALSE(Registered("ui_panels@1"));
  EXPECT_TRUE(platform::IsNull(asset));
  EXPECT_FALSE(ResourceManager::Release("UI/Panels/hello"));
}

TEST_F(AssetsMgrTest, CachedPathCallsBackBeforeReturning) {
  Start();
  auto first = loader->LoadAsset("UI/Panels/hello", "");
  bool called = false;
  auto item = loader->LoadAssetAsync("UI/Panels/HELLO", [&](ObjectPtr o) {
    called = true;
    EXPECT_EQ(o, first);
  });
  EXPECT_TRUE(called);
  EXPECT_TRUE(item->IsDone);
  EXPECT_EQ(item->Result, first);
  EXPECT_TRUE(item->RelPath.empty());
  EXPECT_TRUE(AssetsMgr::resAsyncLoadAsset.loadList.empty());
  EXPECT_EQ(EntryCount("ui/panels/hello"), 2);
}

TEST_F(AssetsMgrTest, FirstServingFlushesEverythingThenOneRecordPerRoutine) {
  Start();
  std::map<std::string, int> servedAt;
  auto request = [&](const std::string& path) {
    return loader->LoadAssetAsync(path, [&, path](ObjectPtr o) {
      EXPECT_NE(o, nullptr) << path;
      servedAt[path] = Frame();
    });
  };
  for (const char* p : {"Items/a", "Items/b", "Items/c"}) request(p);
  Tick();
  ASSERT_EQ(servedAt.size(), 3u);
  EXPECT_EQ(servedAt["Items/a"], servedAt["Items/c"]);  // one frame for all of them
  EXPECT_TRUE(AssetsMgr::resAsyncLoadAsset.loadList.empty());
  EXPECT_FALSE(loader->FlushAllAsyncRequests);

  servedAt.clear();
  std::vector<std::shared_ptr<AsyncResItem>> items;
  for (const char* p : {"Items/d", "Items/e", "Items/f"}) items.push_back(request(p));
  for (int i = 0; i < 20 && servedAt.size() < 3; ++i) {
    size_t before = servedAt.size();
    Tick();
    EXPECT_LE(servedAt.size(), before + 1);  // never two served in one frame
  }
  ASSERT_EQ(servedAt.size(), 3u);
  // Each bundle opens in one frame; the next routine starts after the
  // updates of the frame in which the previous one ended.
  EXPECT_EQ(servedAt["Items/e"], servedAt["Items/d"] + 1);
  EXPECT_EQ(servedAt["Items/f"], servedAt["Items/e"] + 1);
  for (auto& it : items) EXPECT_TRUE(it->IsDone && it->Success);
  EXPECT_FALSE(AssetsMgr::resAsyncLoadAsset.IsLoading);
  EXPECT_TRUE(AssetsMgr::resAsyncLoadAsset.loadList.empty());
}

TEST_F(AssetsMgrTest, RaisingCallbackNeitherStallsTheQueueNorSkipsTheOthers) {
  Start();
  platform::LogCapture log;
  for (bool flushPass : {true, false}) {
    SCOPED_TRACE(flushPass ? "flush pass" : "one by one");
    std::vector<std::string> order;
    loader->LoadAssetAsync(flushPass ? "Items/a" : "Items/b", [&](ObjectPtr) {
      order.push_back("first");
      throw std::runtime_error("script error in callback");
    });
    loader->LoadAssetAsync(flushPass ? "Items/a" : "Items/b", [&](ObjectPtr) { order.push_back("second"); });
    loader->LoadAssetAsync(flushPass ? "Items/c" : "Items/d", [&](ObjectPtr) { order.push_back("next"); });
    for (int i = 0; i < 10 && order.size() < 3; ++i) Tick();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "next"}));
    EXPECT_TRUE(AssetsMgr::resAsyncLoadAsset.loadList.empty());
    EXPECT_FALSE(AssetsMgr::resAsyncLoadAsset.IsLoading);
  }
  EXPECT_TRUE(log.Contains("script error in callback"));
}

TEST_F(AssetsMgrTest, FailedRequestsCallBackWithNullAndARetryIsServedToo) {
  Start();
  platform::LogCapture log;
  std::vector<ObjectPtr> results;
  std::shared_ptr<AsyncResItem> retry;
  auto item = loader->LoadAssetAsync("UI/Missing/x", [&](ObjectPtr o) {
    results.push_back(o);
    if (results.size() == 1)
      retry = loader->LoadAssetAsync("UI/Missing/x", [&](ObjectPtr o2) { results.push_back(o2); });
  });
  Tick();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(item->IsDone);
  EXPECT_FALSE(item->Success);
  ASSERT_TRUE(retry);
  EXPECT_NE(retry, item);  // a served record is never joined
  for (int i = 0; i < 10 && results.size() < 2; ++i) Tick();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1], nullptr);
  EXPECT_TRUE(retry->IsDone);
  EXPECT_FALSE(retry->Success);
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "LoadAsset AssetBundle Is Null.\n name:ui/missing/x"));
  EXPECT_TRUE(AssetsMgr::resAsyncLoadAsset.loadList.empty());
}

TEST_F(AssetsMgrTest, SpritesOfTwoAtlasesSharingANameStayApart) {
  Start();
  auto gold = loader->LoadSprite("Atlas/common", "icon_gold");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->AtlasTag(), "common");
  // One reference on the atlas entry, one on the sprite, both on the atlas bundle.
  EXPECT_EQ(EntryCount("atlas/common"), 1);
  EXPECT_EQ(EntryCount("icon_gold"), 1);
  EXPECT_EQ(BundleCount("atlas_common@2"), 2);

  auto shopGold = loader->LoadSprite("Atlas/shop", "icon_gold");
  ASSERT_TRUE(shopGold);
  EXPECT_EQ(shopGold->AtlasTag(), "shop");
  EXPECT_EQ(BundleCount("atlas_shop@2"), 2);

  // The cached sprite answers only for its own atlas.
  auto again = loader->LoadSprite("Atlas/shop", "icon_gold");
  EXPECT_EQ(again, shopGold);
  EXPECT_EQ(EntryCount("icon_gold"), 2);

  // A capitalised sprite name is released under its own key.
  auto silver = loader->LoadSprite("Atlas/common", "Icon_Silver");
  ASSERT_TRUE(silver);
  EXPECT_TRUE(ResourceManager::Release("Icon_Silver"));
  EXPECT_FALSE(BundleAssetCache::Contains("Icon_Silver"));

  // A sprite the atlas lacks: the atlas reference goes back.
  int before = EntryCount("atlas/common");
  EXPECT_EQ(loader->LoadSprite("Atlas/common", "icon_none"), nullptr);
  EXPECT_EQ(EntryCount("atlas/common"), before);
}

TEST_F(AssetsMgrTest, AsynchronousSpriteLoads) {
  Start();
  Tick();
  loader->FlushAllAsyncRequests = false;  // one record per routine
  std::vector<std::shared_ptr<platform::Sprite>> got;
  loader->LoadSpriteAsync("Atlas/shop", "icon_gold", [&](std::shared_ptr<platform::Sprite> s) { got.push_back(s); });
  loader->LoadSpriteAsync("Atlas/shop", "icon_gold", [&](std::shared_ptr<platform::Sprite> s) { got.push_back(s); });
  for (int i = 0; i < 10 && got.size() < 2; ++i) Tick();
  ASSERT_EQ(got.size(), 2u);
  ASSERT_TRUE(got[0]);
  EXPECT_EQ(got[0], got[1]);  // the second continuation took the cached sprite
  EXPECT_EQ(EntryCount("icon_gold"), 2);
  EXPECT_EQ(EntryCount("atlas/shop"), 2);

  // Cached: called back once, at once.
  int calls = 0;
  loader->LoadSpriteAsync("Atlas/shop", "icon_gold", [&](std::shared_ptr<platform::Sprite> s) {
    ++calls;
    EXPECT_EQ(s, got[0]);
  });
  EXPECT_EQ(calls, 1);
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(calls, 1);

  // Missing sprite: callback(null), atlas count as before.
  int atlasBefore = EntryCount("atlas/shop");
  bool missingCalled = false;
  loader->LoadSpriteAsync("Atlas/shop", "icon_none", [&](std::shared_ptr<platform::Sprite> s) {
    missingCalled = true;
    EXPECT_EQ(s, nullptr);
  });
  for (int i = 0; i < 10 && !missingCalled; ++i) Tick();
  EXPECT_TRUE(missingCalled);
  EXPECT_EQ(EntryCount("atlas/shop"), atlasBefore);
}

TEST_F(AssetsMgrTest, SweepFollowsScaledTime) {
  Start();
  int before = platform::Resources::UnloadUnusedAssetsCalls();
  platform::Time::SetTimeScale(0);
  for (int i = 0; i < 100; ++i) Tick(1.0f);
  EXPECT_EQ(platform::Resources::UnloadUnusedAssetsCalls(), before);
  platform::Time::SetTimeScale(1);
  for (int i = 0; i < 59; ++i) Tick(1.0f);
  EXPECT_EQ(platform::Resources::UnloadUnusedAssetsCalls(), before);
  Tick(1.0f);
  EXPECT_EQ(platform::Resources::UnloadUnusedAssetsCalls(), before + 1);
  EXPECT_EQ(loader->_unloadUsedAssetTimer, 0);
}

TEST_F(AssetsMgrTest, ResetLeavesAWaitingRoutineToFinishWithoutFreeingTheNewQueue) {
  Start();
  loader->FlushAllAsyncRequests = false;
  platform::AssetBundle::SetAsyncFrames(3);
  bool oldServed = false;
  loader->LoadAssetAsync("Items/a", [&](ObjectPtr) { oldServed = true; });
  Tick();  // the routine waits for the bundle
  ASSERT_TRUE(AssetsMgr::resAsyncLoadAsset.IsLoading);
  ResourceManager::DisposeAll();
  ResourceManager::PreloadManifest();
  EXPECT_FALSE(AssetsMgr::resAsyncLoadAsset.IsLoading);

  bool newServed = false;
  loader->LoadAssetAsync("Items/b", [&](ObjectPtr o) { newServed = o != nullptr; });
  for (int i = 0; i < 20 && !(oldServed && newServed); ++i) Tick();
  EXPECT_TRUE(oldServed);
  EXPECT_TRUE(newServed);
  EXPECT_FALSE(AssetsMgr::resAsyncLoadAsset.IsLoading);
  EXPECT_TRUE(AssetsMgr::resAsyncLoadAsset.loadList.empty());
}

TEST_F(AssetsMgrTest, InstantiateBuildsTemplatesAndCopiesAssets) {
  Start();
  auto obj = std::dynamic_pointer_cast<platform::GameObject>(loader->Instantiate("UI/Panels/window"));
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->Name(), "Window");
  auto text = loader->LoadAsset("UI/Panels/hello", "");
  auto copy = AssetsMgr::CustomInstantiate(text);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, text);
  EXPECT_EQ(TextOf(copy), "hello");

  std::vector<std::string> ids;
  loader->InstantiateObjAsync("UI/Panels/window", [&](ObjectPtr o, std::string id) {
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::GameObject>(o));
    ids.push_back(id);
  }, "w1");
  loader->InstantiateAsync("UI/Missing/none", [&](ObjectPtr o, std::string id) {
    EXPECT_EQ(o, nullptr);
    ids.push_back(id);
  }, "w2");
  for (int i = 0; i < 10 && ids.size() < 2; ++i) Tick();
  EXPECT_EQ(ids, (std::vector<std::string>{"w1", "w2"}));
}

TEST_F(AssetsMgrTest, LoadAssetsOfTheBaseTypeAnswersFromTheCache) {
  Start();
  auto all = loader->LoadAssets<platform::Object>("UI/Panels/hello", "");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->size(), 2u);  // the bundle's text and template
  platform::LogCapture log;
  auto again = loader->LoadAssets<platform::Object>("UI/Panels/hello", "");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->size(), 2u);
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "LoadAssets AssetBundle Is Cache.\n name:ui/panels/hello"));
  EXPECT_EQ(EntryCount("ui/panels/hello"), 2);

  // A narrower type reloads and counts nothing on the cached entry first.
  auto texts = loader->LoadAssets<platform::TextAsset>("UI/Panels/hello", "");
  ASSERT_TRUE(texts);
  ASSERT_EQ(texts->size(), 1u);
  EXPECT_EQ(std::string((*texts)[0]->Text()), "hello");
  EXPECT_EQ(EntryCount("ui/panels/hello"), 1);  // replaced entry

  EXPECT_FALSE(loader->LoadAssets<platform::TextAsset>("UI/Missing/x", ""));
}

TEST_F(AssetsMgrTest, EditorWithoutBundlesReadsTheAuthoringTree) {
  Start();
  platform::DeviceProfile::Current().platform = platform::RuntimePlatform::OSXEditor;
  setting->SetUsedAssetBundle(false);
  Author("Editor/both.txt", "t");
  Author("Editor/both.bytes", "b");
  Author("Editor/Folder/inner.txt", "i");
  struct Case {
    const char* file;
    const char* ext;
    std::optional<std::string> path, paths;
  } cases[] = {
      {"Editor/both", "", "Assets/BundleResources/Editor/both.bytes", "Assets/BundleResources/Editor/both.bytes"},
      {"Editor/both", "txt", "Assets/BundleResources/Editor/both.txt", "Assets/BundleResources/Editor/both.txt"},
      {"Editor/Folder", "", std::nullopt, "Assets/BundleResources/Editor/Folder"},
      {"Editor/none", "", std::nullopt, std::nullopt},
      {"../outside", "txt", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(AssetsMgr::GetEditorPath(c.file, c.ext), c.path);
    EXPECT_EQ(AssetsMgr::GetEditorPaths(c.file, c.ext), c.paths);
    EXPECT_EQ(AssetsMgr::CheckExistFile(c.file, c.ext), c.paths.has_value());
  }

  std::vector<std::string> asked;
  AssetsMgr::LoadMainAssetAtPath = [&](const std::string& path) -> ObjectPtr {
    asked.push_back(path);
    return std::make_shared<platform::TextAsset>("both", "editor copy");
  };
  auto obj = loader->LoadAsset("Editor/both", "");
  EXPECT_EQ(TextOf(obj), "editor copy");
  EXPECT_TRUE(BundleAssetCache::Loaded().empty());  // nothing is cached on this path
  auto item = loader->LoadAssetAsync("Editor/both", nullptr);
  for (int i = 0; i < 3 && !item->IsDone; ++i) Tick();
  EXPECT_TRUE(item->IsDone && item->Success);
  AssetsMgr::LoadMainAssetAtPath = nullptr;

  platform::LogCapture log;
  EXPECT_EQ(loader->LoadAsset("Editor/none", "txt"), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "GetAssetEditor 获取资源失败 Editor/none，txt"));
  EXPECT_EQ(asked, (std::vector<std::string>(2, "Assets/BundleResources/Editor/both.bytes")));
}

}  // namespace
