// Pools authored on a group in an object template: read from the document,
// preloaded when the group is created, and copied with the object.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PoolFixture.h"
#include "platform/SceneDocument.h"

using namespace platform;
using Oskrel::Pool::ObjectPool;
using Oskrel::Pool::PooledObject;
using Oskrel::Pool::PoolGroup;
using Oskrel::Pool::PoolManager;
using pool_test::PoolFixture;

namespace {

// A group with two authored pools: bullets preloaded at once and capped with
// recycling, sparks preloaded over two frames under an authored parent and
// culled back to four.
nlohmann::json AuthoredGroup(bool active = true) {
  auto doc = nlohmann::json::parse(R"({
    "name": "Authored",
    "components": [{"type": "Oskrel.Pool.PoolGroup", "fields": {"ObjectPoolList": [
      {"Template": {"ref": "Authored/Templates/Bullet"}, "PreloadCount": 3, "SpawnCountMax": 2, "UseFIFO": true},
      {"Template": {"ref": "Authored/Templates/Spark"}, "Group": {"ref": "Authored/Sparks"},
       "PreloadCount": 4, "PreloadFrames": 2, "CullThrehold": 4, "CullInterval": 0.25, "CullCountPerFrame": 1}
    ]}}],
    "children": [
      {"name": "Templates", "children": [{"name": "Bullet", "children": [{"name": "Trail"}]}, {"name": "Spark"}]},
      {"name": "Sparks"}
    ]
  })");
  doc["active"] = active;
  return doc;
}

}  // namespace

TEST_F(PoolFixture, AuthoredPoolsPreloadAndSpawnAsTheirSettingsSay) {
  auto go = SceneDocument::BuildObject(AuthoredGroup());
  ASSERT_TRUE(go);
  std::shared_ptr<PoolGroup> g;
  ASSERT_TRUE(PoolManager::TryGetGroup("Authored", g));  // an empty Name takes the object's
  ASSERT_EQ(g->ObjectPoolList.size(), 2u);
  auto bullets = g->GetPool("Bullet");
  auto sparks = g->GetPool("Spark");
  auto bulletTpl = go->transform()->Find("Templates/Bullet");
  EXPECT_EQ(bullets->Template, bulletTpl);
  EXPECT_EQ(bullets->poolGroup(), g);
  EXPECT_FALSE(bulletTpl->gameObject()->activeSelf());  // a template in the scene is hidden

  // Bullets: all three at once, under a group the pool made for itself.
  EXPECT_EQ(bullets->DespawnedCount(), 3);
  EXPECT_TRUE(bullets->UseCustomGroup());
  EXPECT_EQ(bullets->Group->parent(), go->transform());
  // Sparks: two a frame, under the authored parent.
  EXPECT_EQ(sparks->Group, go->transform()->Find("Sparks"));
  EXPECT_FALSE(sparks->UseCustomGroup());
  EXPECT_EQ(sparks->DespawnedCount(), 2);  // the first step runs as the group comes up
  Tick();
  EXPECT_EQ(sparks->DespawnedCount(), 4);
  EXPECT_EQ(sparks->Group->childCount(), 4);

  // The cap of two with recycling: a third spawn takes back the oldest.
  auto a = g->Spawn("Bullet", Vector3(1, 0, 0));
  auto b = g->Spawn("Bullet");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->transform()->Find("Trail")) << "an instance is a clone of the whole template";
  EXPECT_EQ(a->transform()->position().x, 1.f);
  auto c = g->Spawn("Bullet");
  EXPECT_EQ(bullets->SpawnedCount(), 2);
  EXPECT_FALSE(bullets->IsSpawned(a.get()));
  EXPECT_TRUE(c && bullets->IsSpawned(c.get()));

  // Five sparks in use and back: one over the threshold, culled after the interval.
  std::vector<std::shared_ptr<PooledObject>> used;
  for (int i = 0; i < 5; ++i) used.push_back(g->Spawn("Spark"));
  for (const auto& po : used) ASSERT_TRUE(po) << "spark spawn";
  for (const auto& po : used) po->Despawn();
  EXPECT_EQ(sparks->TotalCount(), 5);
  for (int i = 0; i < 4; ++i) Tick();
  EXPECT_EQ(sparks->TotalCount(), 4);
}

// A cloned group gets pools of its own: templates and authored parents
// remapped into the clone, no instance of the original carried over.
TEST_F(PoolFixture, AClonedGroupPoolsItsOwnTemplates) {
  auto original = SceneDocument::BuildObject(AuthoredGroup(/*active=*/false));
  ASSERT_TRUE(original);
  auto clone = Instantiate(original);
  clone->SetActive(true);
  original->SetActive(true);
  std::shared_ptr<PoolGroup> mine, theirs;
  ASSERT_TRUE(PoolManager::TryGetGroup(clone->Name(), mine));
  ASSERT_TRUE(PoolManager::TryGetGroup("Authored", theirs));
  ASSERT_NE(mine, theirs);
  auto bullets = mine->GetPool("Bullet");
  EXPECT_EQ(bullets->Template, clone->transform()->Find("Templates/Bullet"));
  EXPECT_EQ(mine->GetPool("Spark")->Group, clone->transform()->Find("Sparks"));
  EXPECT_EQ(bullets->DespawnedCount(), 3);
  EXPECT_EQ(theirs->GetPool("Bullet")->DespawnedCount(), 3);
  EXPECT_NE(bullets, theirs->GetPool("Bullet"));
  EXPECT_EQ(bullets->SpawnCountMax, 2);
  EXPECT_TRUE(bullets->UseFIFO);

  // A copy of a running pool is its settings: not its instances, nor the
  // group object it made for itself.
  ObjectPool copy = *theirs->GetPool("Bullet");
  EXPECT_EQ(copy.TotalCount(), 0);
  EXPECT_EQ(copy.Group, nullptr);
  EXPECT_EQ(copy.PreloadCount, 3);
  EXPECT_EQ(copy.Template, theirs->GetPool("Bullet")->Template);
}

// A pool entry that does not read leaves the list empty with an error naming
// the field; the group itself still comes up.
TEST_F(PoolFixture, AnUnreadablePoolListIsReportedAndTheGroupStillRegisters) {
  struct Case {
    const char* what;
    const char* pool;
  } const cases[] = {
      {"a template that is not in the document", R"({"Template": {"ref": "Broken/Nowhere"}, "PreloadCount": 2})"},
      {"a count that is not a number", R"({"Template": {"ref": "Broken/Bullet"}, "PreloadCount": "two"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    auto doc = nlohmann::json::parse(R"({"name": "Broken", "components": [{"type": "Oskrel.Pool.PoolGroup",
      "fields": {"ObjectPoolList": [)" + std::string(c.pool) + R"(]}}], "children": [{"name": "Bullet"}]})");
    auto go = SceneDocument::BuildObject(doc);
    ASSERT_TRUE(go);
    EXPECT_TRUE(log.Contains(LogType::Error, "Oskrel.Pool.PoolGroup.ObjectPoolList"));
    std::shared_ptr<PoolGroup> g;
    ASSERT_TRUE(PoolManager::TryGetGroup("Broken", g));
    EXPECT_TRUE(g->ObjectPoolList.empty());
    DestroyImmediate(go);
  }
}
