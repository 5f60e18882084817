// Pools stepped frame by frame: preloading, the spawn cap, culling and
// instances destroyed behind the pool's back.
#include <gtest/gtest.h>

#include <vector>

#include "PoolFixture.h"
#include "platform/RectTransform.h"

using namespace platform;
using Oskrel::Pool::ObjectPool;
using Oskrel::Pool::PooledObject;
using pool_test::PoolFixture;

namespace {

struct PreloadCase {
  const char* name;
  int count, frames, max;
  float delay;
  // Instances made in the frame of initialization, then in each following frame.
  std::vector<int> made;
  int endsAfter;  // frames run when the routine has ended (-1: never started)
};

void PrintTo(const PreloadCase& c, std::ostream* os) { *os << c.name; }

class PreloadPlan : public PoolFixture, public ::testing::WithParamInterface<PreloadCase> {};

TEST_P(PreloadPlan, CreatesPerFrameAsPlanned) {
  const auto& c = GetParam();
  // Initialized during a frame's update, as a script would.
  std::shared_ptr<ObjectPool> pool;
  auto hook = rt.AddPhaseHook(Phase::Update, [&] {
    if (!pool) pool = MakePool([&](ObjectPool& p) {
      p.PreloadCount = c.count;
      p.PreloadFrames = c.frames;
      p.SpawnCountMax = c.max;
      p.PreloadDelay = c.delay;
    });
  });
  Tick();
  rt.RemoveHook(hook);
  ASSERT_TRUE(pool);
  std::vector<int> made{pool->TotalCount()};
  int endedAt = pool->Preloading() ? -2 : -1;
  for (size_t f = 1; f < c.made.size(); ++f) {
    int before = pool->TotalCount();
    Tick();
    made.push_back(pool->TotalCount() - before);
    if (endedAt == -2 && !pool->Preloading()) endedAt = static_cast<int>(f);
  }
  EXPECT_EQ(made, c.made);
  EXPECT_EQ(endedAt, c.endsAfter);
  EXPECT_EQ(pool->SpawnedCount(), 0);
  EXPECT_EQ(pool->DespawnedCount(), pool->TotalCount());
}

INSTANTIATE_TEST_SUITE_P(
    Pools, PreloadPlan,
    ::testing::Values(
        PreloadCase{"TenOverFour", 10, 4, 0, 0, {3, 3, 2, 2, 0, 0}, 4},
        PreloadCase{"ThreeOverTen", 3, 10, 0, 0, {1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0}, 10},
        PreloadCase{"ClampedOnTheRoutine", 6, 3, 4, 0, {2, 1, 1, 0, 0}, 3},
        PreloadCase{"NotClampedAtOnce", 6, 0, 4, 0, {6, 0}, -1},
        PreloadCase{"DelayWithoutFramesMakesAllAfterIt", 4, 0, 0, 0.25f, {0, 0, 0, 4, 0}, 3},
        PreloadCase{"NegativeCountWithDelayMakesNone", -2, 0, 0, 0.15f, {0, 0, 0, 0}, 2},
        PreloadCase{"NegativeCountAtOnceMakesNone", -2, 0, 0, 0, {0, 0}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolFixture, CapRefusesWithoutFifoAndRecyclesTheOldestWithIt) {
  auto capped = MakePool([](ObjectPool& p) { p.SpawnCountMax = 2; });
  auto a = capped->Spawn();
  auto b = capped->Spawn();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(capped->Spawn(), nullptr);
  EXPECT_EQ(capped->SpawnedCount(), 2);

  auto other = GameObject::Create("Spark");
  auto fifo = MakePool([](ObjectPool& p) {
    p.SpawnCountMax = 2;
    p.UseFIFO = true;
  }, other->transform());
  auto x = fifo->Spawn();
  auto y = fifo->Spawn();
  auto z = fifo->Spawn();  // x goes back and, the only one waiting, comes out again
  EXPECT_EQ(z, x);
  EXPECT_TRUE(x->gameObject()->activeSelf());
  EXPECT_EQ(fifo->SpawnedCount(), 2);
  auto w = fifo->Spawn();  // now y is the oldest in use
  EXPECT_EQ(w, y);
  EXPECT_EQ(fifo->TotalCount(), 2);
}

TEST_F(PoolFixture, TogglingFifoNeverPassesTheCap) {
  auto pool = MakePool([](ObjectPool& p) {
    p.SpawnCountMax = 2;
    p.UseFIFO = true;
  });
  std::vector<std::shared_ptr<PooledObject>> live;
  // Spawns, hand despawns and toggles interleaved; the cap holds throughout.
  const char* plan = "ss" "f" "d" "s" "F" "s" "s" "f" "d" "d" "s" "F" "s" "s" "s";
  for (const char* op = plan; *op; ++op) {
    switch (*op) {
      case 's':
        if (auto po = pool->Spawn()) live.push_back(po);
        break;
      case 'd':
        for (auto& po : live)
          if (pool->IsSpawned(po.get())) {
            EXPECT_TRUE(pool->Despawn(po));
            break;
          }
        break;
      case 'f': pool->UseFIFO = false; break;
      case 'F': pool->UseFIFO = true; break;
    }
    EXPECT_LE(pool->SpawnedCount(), 2) << "after op " << (op - plan);
  }
  EXPECT_EQ(pool->SpawnedCount(), 2);
}

TEST_F(PoolFixture, DespawnOfWhatIsNotInUseAnswersFalse) {
  auto pool = MakePool([](ObjectPool&) {});
  auto po = pool->Spawn();
  EXPECT_TRUE(pool->Despawn(po));
  EXPECT_FALSE(pool->Despawn(po));
  EXPECT_FALSE(pool->Despawn(nullptr));
  EXPECT_EQ(pool->DespawnedCount(), 1);
  EXPECT_FALSE(po->gameObject()->activeSelf());
  EXPECT_FALSE(group->Despawn(GameObject::Create("Loose")));
}

TEST_F(PoolFixture, CullsWaitingInstancesDownToTheThresholdPerInterval) {
  auto pool = MakePool([](ObjectPool& p) {
    p.CullThrehold = 2;
    p.CullInterval = 0.3f;
    p.CullCountPerFrame = 1;
  });
  std::vector<std::shared_ptr<PooledObject>> all;
  for (int i = 0; i < 5; ++i) all.push_back(pool->Spawn());
  for (int i = 1; i < 5; ++i) pool->Despawn(all[i]);  // all[0] stays in use
  EXPECT_TRUE(pool->Culling());
  std::vector<int> totals;
  for (int f = 0; f < 12; ++f) {
    Tick();
    totals.push_back(pool->TotalCount());
  }
  // One instance per 0.3 s interval, from 5 down to 2, then the routine ends.
  EXPECT_EQ(totals, (std::vector<int>{5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 2}));
  EXPECT_FALSE(pool->Culling());
  EXPECT_FALSE(IsNull(all[0]));
  EXPECT_TRUE(pool->IsSpawned(all[0].get()));
  EXPECT_EQ(pool->SpawnedCount(), 1);
  int destroyed = 0;
  for (auto& po : all) destroyed += IsNull(po) ? 1 : 0;
  EXPECT_EQ(destroyed, 3);
}

TEST_F(PoolFixture, AnInstanceDestroyedWithAForeignParentIsDroppedNotSpawned) {
  auto pool = MakePool([](ObjectPool&) {});
  auto panel = GameObject::Create("Panel");
  auto first = group->Spawn(tpl->transform(), panel->transform());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform()->parent(), panel->transform());
  EXPECT_TRUE(pool->Despawn(first));  // stays under the panel
  Destroy(panel);
  Tick();
  ASSERT_TRUE(IsNull(first));
  EXPECT_EQ(pool->DespawnedCount(), 0);
  auto second = group->Spawn(tpl->transform());
  ASSERT_TRUE(second);
  EXPECT_FALSE(IsNull(second));
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->gameObject()->activeSelf());
  EXPECT_EQ(pool->TotalCount(), 1);
  pool->Release();  // meets nothing dead either
  EXPECT_EQ(pool->TotalCount(), 0);
}

TEST_F(PoolFixture, UiTemplatesKeepLocalValuesAndOthersWorldValues) {
  auto parent = GameObject::Create("Scaled");
  parent->transform()->SetLocalScale(Vector3(2));
  parent->transform()->SetPosition({100, 0, 0});
  auto ui = GameObject::CreateWithRectTransform("Icon");
  auto uiPool = MakePool([](ObjectPool&) {}, ui->transform());
  auto plain = MakePool([](ObjectPool&) {});
  EXPECT_FALSE(uiPool->WorldPositionStays());
  EXPECT_TRUE(plain->WorldPositionStays());
  // The group made for the UI pool is a stretched rectangle.
  auto uiGroup = std::dynamic_pointer_cast<RectTransform>(uiPool->Group);
  ASSERT_TRUE(uiGroup);
  EXPECT_EQ(uiGroup->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(uiGroup->anchorMax(), Vector2(1, 1));
  EXPECT_TRUE(uiPool->UseCustomGroup());

  auto icon = group->Spawn(ui->transform(), parent->transform(), Vector3(5, 6, 0));
  auto bullet = group->Spawn(tpl->transform(), parent->transform(), Vector3(5, 6, 0));
  ASSERT_TRUE(icon && bullet);
  EXPECT_EQ(icon->transform()->localScale(), Vector3(1));
  EXPECT_EQ(bullet->transform()->localScale(), Vector3(0.5f));
  EXPECT_EQ(bullet->transform()->localPosition(), Vector3(5, 6, 0));
  EXPECT_EQ(bullet->transform()->position(), Vector3(110, 12, 0));
  // Without a parent: back under the pool's group at the world position.
  group->Despawn(bullet);
  auto again = group->Spawn(tpl->transform(), Vector3(1, 2, 3));
  EXPECT_EQ(again, bullet);
  EXPECT_EQ(again->transform()->parent(), plain->Group);
  EXPECT_EQ(again->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(again->transform()->localScale(), Vector3(1));
}

TEST_F(PoolFixture, ReleaseDestroysInstancesAndTheMadeGroup) {
  auto pool = MakePool([](ObjectPool& p) { p.PreloadCount = 2; });
  auto po = pool->Spawn();
  auto groupObject = pool->Group->gameObject();
  group->ReleaseObjectPool(pool);
  Tick();
  EXPECT_TRUE(IsNull(po));
  EXPECT_TRUE(IsNull(groupObject));
  EXPECT_EQ(pool->TotalCount(), 0);
  EXPECT_EQ(pool->poolGroup(), nullptr);
  EXPECT_EQ(group->Spawn(tpl->transform()), nullptr);
  EXPECT_EQ(group->Spawn("Bullet"), nullptr);
}

TEST_F(PoolFixture, HandlesReplaceTheEngineCloneAndDestroy) {
  int made = 0, destroyed = 0;
  auto pool = MakePool([&](ObjectPool& p) {
    p.InstantiateHandle = [&](std::shared_ptr<Component> t) -> std::shared_ptr<Component> {
      ++made;
      return Instantiate(t);
    };
    p.DestroyHandle = [&](std::shared_ptr<GameObject> go) {
      ++destroyed;
      DestroyImmediate(go);
    };
    p.PreloadCount = 3;
  });
  EXPECT_EQ(made, 3);
  pool->Release();
  EXPECT_EQ(destroyed, 3);
}

}  // namespace
