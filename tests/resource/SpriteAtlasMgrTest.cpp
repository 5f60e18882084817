// Late-bound sprite atlases answered from the resource store: synchronous
// names inside the engine's request, "Async" names through the request
// queue, with a bounded number of attempts for a missing one.
#include <gtest/gtest.h>

#include "LoaderFixture.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SpriteAtlasManager.h"
#include "resource/ResourceManager.h"
#include "resource/SpriteAtlasMgr.h"

namespace {

using platform::SpriteAtlasManager;
using Quor::Resource::ResourceManager;

class SpriteAtlasMgrTest : public resource_test::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    SpriteAtlasManager::ResetForTests();
    Author("ConfigBundle/bundle.txt", "[" + Rule("Atlas", 2) + "," + Rule("UI", 1) + "]");
    Author("Atlas/Common.atlas.json", R"({"tag":"Common","sprites":["icon_gold"]})");
    Author("Atlas/AsyncX.atlas.json", R"({"sprites":["icon_x"]})");
    Author("Atlas/Plain.txt", "not an atlas");
    Author("Atlas/AsyncPlain.txt", "not an atlas either");
    Author("UI/panel.tpl.json", R"({"name":"Panel","$lateAtlas":["Common"]})");
    Start();
    mgr = platform::GameObject::Create("Main")->AddComponent<SpriteAtlasMgr>();
  }
  void TearDown() override {
    SpriteAtlasManager::ResetForTests();
    LoaderFixture::TearDown();
  }

  // The answers reach the facility's event list; read them per tag.
  static std::vector<bool> Callbacks(const std::string& tag) {
    std::vector<bool> out;
    for (const auto& e : SpriteAtlasManager::Events())
      if (!e.request && e.tag == tag) out.push_back(e.withAtlas);
    return out;
  }

  std::shared_ptr<SpriteAtlasMgr> mgr;
};

TEST_F(SpriteAtlasMgrTest, SynchronousAtlasIsAnsweredInsideTheRequest) {
  platform::LogCapture log;
  SpriteAtlasManager::Request("Common");
  EXPECT_EQ(Callbacks("Common"), std::vector<bool>{true});  // before Request returned
  EXPECT_TRUE(log.Contains(platform::LogType::Log, "OnAtlasRequested: Atlas/Common"));
  EXPECT_TRUE(SpriteAtlasManager::Bound("Common"));
  EXPECT_EQ(EntryCount("atlas/common"), 1);

  // Bound now: a template naming it asks for nothing more.
  ASSERT_TRUE(ResourceManager::LoadAsset("UI/panel"));
  EXPECT_EQ(SpriteAtlasManager::Requests("Common"), 1);
}

TEST_F(SpriteAtlasMgrTest, LoadingATemplateRequestsItsUnboundAtlas) {
  ASSERT_TRUE(ResourceManager::LoadAsset("UI/panel"));
  EXPECT_EQ(SpriteAtlasManager::Requests("Common"), 1);
  ASSERT_TRUE(SpriteAtlasManager::Bound("Common"));
  EXPECT_EQ(SpriteAtlasManager::Bound("Common")->Tag(), "Common");
}

TEST_F(SpriteAtlasMgrTest, AsyncAtlasArrivesAfterALaterFramesUpdates) {
  platform::LogCapture log;
  int asked = Frame();
  SpriteAtlasManager::Request("AsyncX");
  EXPECT_TRUE(Callbacks("AsyncX").empty());
  EXPECT_TRUE(log.Contains(platform::LogType::Log, "OnAtlasRequested Async: Atlas/AsyncX"));
  int answered = -1;
  for (int i = 0; i < 10 && answered < 0; ++i) {
    Tick();
    if (!Callbacks("AsyncX").empty()) answered = Frame();
  }
  EXPECT_GT(answered, asked);
  EXPECT_EQ(Callbacks("AsyncX"), std::vector<bool>{true});
  EXPECT_TRUE(SpriteAtlasManager::Bound("AsyncX"));
  EXPECT_EQ(EntryCount("atlas/asyncx"), 1);
}

TEST_F(SpriteAtlasMgrTest, MissingAsyncAtlasGivesUpAfterFourAttempts) {
  platform::LogCapture log;
  SpriteAtlasManager::Request("AsyncMissing");
  for (int i = 0; i < 30; ++i) Tick();
  EXPECT_EQ(Callbacks("AsyncMissing"), std::vector<bool>(4, false));  // none per attempt
  size_t gaveUp = 0;
  for (const auto& t : log.Texts(platform::LogType::Error))
    if (t == "OnAtlasRequested Async gave up: Atlas/AsyncMissing") ++gaveUp;
  EXPECT_EQ(gaveUp, 1u);
  EXPECT_TRUE(Quor::Resource::AssetsMgr::resAsyncLoadAsset.loadList.empty());  // nothing more is asked

  // The engine's next request starts over.
  SpriteAtlasManager::Request("AsyncMissing");
  for (int i = 0; i < 30; ++i) Tick();
  EXPECT_EQ(Callbacks("AsyncMissing").size(), 8u);
}

TEST_F(SpriteAtlasMgrTest, ResultThatIsNoAtlasGivesItsReferenceBack) {
  SpriteAtlasManager::Request("Plain");
  EXPECT_EQ(Callbacks("Plain"), std::vector<bool>{false});
  EXPECT_EQ(EntryCount("atlas/plain"), 0);

  SpriteAtlasManager::Request("AsyncPlain");
  for (int i = 0; i < 30; ++i) Tick();
  EXPECT_EQ(Callbacks("AsyncPlain"), std::vector<bool>(4, false));
  EXPECT_EQ(EntryCount("atlas/asyncplain"), 0);
}

TEST_F(SpriteAtlasMgrTest, SubscribedFromCreationToDestruction) {
  EXPECT_EQ(SpriteAtlasManager::SubscriberCount(), 1);
  platform::DestroyImmediate(mgr->gameObject());
  EXPECT_EQ(SpriteAtlasManager::SubscriberCount(), 0);
  SpriteAtlasManager::Request("Common");
  EXPECT_TRUE(Callbacks("Common").empty());
}

}  // namespace
