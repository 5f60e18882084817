// Groups: self-despawning sounds and effects, the manager's registry and
// what the scripts see.
#include <gtest/gtest.h>

#include <stdexcept>

#include "PoolFixture.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/ParticleSystem.h"
#include "platform/lua/LuaBind.h"

using namespace platform;
using Oskrel::Pool::ObjectPool;
using Oskrel::Pool::PooledObject;
using Oskrel::Pool::PoolGroup;
using Oskrel::Pool::PoolManager;
using pool_test::PoolFixture;

namespace {

class SoundPool : public PoolFixture {
 protected:
  std::shared_ptr<AudioSource> MakeSound(const char* name, bool loop) {
    auto go = GameObject::Create(name);
    auto src = go->AddComponent<AudioSource>();
    src->SetClip(std::make_shared<AudioClip>(std::string(name) + "Clip", 0.25f));
    src->loop = loop;
    MakePool([](ObjectPool&) {}, src);
    return src;
  }
  // Ticks until the instance is no longer in use; the frames it took, or -1.
  int FramesUntilDespawned(const std::shared_ptr<Component>& c, int limit = 20) {
    auto po = c->GetComponent<PooledObject>();
    for (int f = 1; f <= limit; ++f) {
      Tick();
      if (!po->ObjectPool->IsSpawned(po.get())) return f;
    }
    return -1;
  }
};

TEST_F(SoundPool, OneShotIsDespawnedTheFrameItStopsAndALoopNever) {
  auto shot = MakeSound("Hit", false);
  auto loop = MakeSound("Engine", true);
  auto a = group->Spawn(shot);
  auto b = group->Spawn(loop);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->isPlaying() && b->isPlaying());
  EXPECT_NE(a, shot);  // the clone's source, not the template's
  auto po = a->GetComponent<PooledObject>();
  int frame = 0;
  for (; frame < 10 && a->isPlaying(); ++frame) {
    Tick();
    // Never a frame in use without playing.
    EXPECT_EQ(po->ObjectPool->IsSpawned(po.get()), a->isPlaying()) << "frame " << frame;
  }
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(FramesUntilDespawned(b), -1);
  EXPECT_TRUE(b->isPlaying());
}

TEST_F(SoundPool, ADespawnByHandEndsTheWatchAndARespawnIsLeftAlone) {
  auto shot = MakeSound("Hit", false);
  auto a = group->Spawn(shot);
  Tick();
  EXPECT_TRUE(group->Despawn(a));
  // Respawned silent through the plain form: nothing must take it back.
  auto po = group->Spawn(std::shared_ptr<Component>(shot));
  ASSERT_TRUE(po);
  EXPECT_EQ(po->Component, a);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(FramesUntilDespawned(a, 10), -1);
}

TEST_F(SoundPool, ParticleEffectsDespawnWhenPlaybackEnds) {
  auto go = GameObject::Create("Boom");
  auto ps = go->AddComponent<ParticleSystem>();
  ps->duration = 0.35f;
  MakePool([](ObjectPool&) {}, ps);
  auto fx = group->Spawn(ps);
  ASSERT_TRUE(fx && fx->isPlaying());
  EXPECT_EQ(FramesUntilDespawned(fx), 4);
  EXPECT_FALSE(fx->gameObject()->activeSelf());
  // The next spawn reuses and replays it.
  EXPECT_EQ(group->Spawn(ps), fx);
  EXPECT_TRUE(fx->isPlaying());
}

TEST_F(PoolFixture, ManagerKeepsGroupsByNameUntilTheirObjectsGo) {
  EXPECT_EQ(group->Name, "Effects");
  EXPECT_EQ(group->transform()->parent(), PoolManager::Group());
  EXPECT_EQ(PoolManager::Group()->gameObject()->Name(), "PoolManager");
  EXPECT_EQ(PoolManager::CreateGroup("Effects"), nullptr);
  EXPECT_EQ(PoolManager::GetGroup("Effects"), group);
  auto ui = PoolManager::CreateGroup("UI");
  PoolManager::DestroyAll();
  std::shared_ptr<PoolGroup> found;
  EXPECT_TRUE(PoolManager::TryGetGroup("UI", found));  // until the frame ends
  EXPECT_EQ(found, ui);
  Tick();
  EXPECT_FALSE(PoolManager::TryGetGroup("UI", found));
  EXPECT_EQ(found, nullptr);
  EXPECT_FALSE(PoolManager::DestroyGroup("Effects"));
  try {
    PoolManager::GetGroup("Effects");
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("'Effects'"), std::string::npos);
  }
  EXPECT_TRUE(PoolManager::CreateGroup("Effects"));
}

TEST_F(PoolFixture, TakenPoolNamesAndMissingKeysRaise) {
  auto pool = MakePool([](ObjectPool&) {});
  EXPECT_EQ(group->GetPool(tpl->transform()), pool);
  EXPECT_EQ(group->GetPool("Bullet"), pool);
  auto twin = std::make_shared<ObjectPool>();
  twin->Template = GameObject::Create("Bullet")->transform();  // another template, same name
  EXPECT_THROW(group->InitializeObjectPool(twin), std::invalid_argument);
  EXPECT_EQ(twin->poolGroup(), nullptr);  // entered nowhere
  EXPECT_THROW(group->GetPool("Missile"), std::out_of_range);
  EXPECT_THROW(group->GetPool(twin->Template), std::out_of_range);
  EXPECT_EQ(group->Spawn("Missile"), nullptr);
  EXPECT_EQ(group->Spawn(twin->Template), nullptr);
  // A second component under a taken group name: logged by the engine, not registered.
  auto dup = GameObject::Create("Effects")->AddComponent<PoolGroup>();
  EXPECT_TRUE(log.Contains(LogType::Exception, "same key") || log.Contains(LogType::Error, "same key"));
  EXPECT_EQ(PoolManager::GetGroup("Effects"), group);
  (void)dup;
}

TEST_F(PoolFixture, DestroyingTheGroupReleasesItsPools) {
  auto pool = MakePool([](ObjectPool& p) { p.PreloadCount = 2; });
  auto po = group->Spawn("Bullet");
  EXPECT_TRUE(PoolManager::DestroyGroup("Effects"));
  Tick();
  EXPECT_TRUE(IsNull(po));
  EXPECT_EQ(pool->TotalCount(), 0);
  std::shared_ptr<PoolGroup> found;
  EXPECT_FALSE(PoolManager::TryGetGroup("Effects", found));
}

TEST_F(PoolFixture, ScriptsBuildPoolsSpawnAndDespawn) {
  lua::LuaEnv env;
  env.SetGlobal("tpl", tpl->transform());
  env.DoString(R"(
    local Pool = CS.Oskrel.Pool
    local group = Pool.PoolManager.GetGroup("Effects")
    local pool = Pool.ObjectPool()
    pool.Template = tpl
    pool.PreloadCount = 2
    pool.SpawnCountMax = 3
    group:InitializeObjectPool(pool)
    preloaded = pool.DespawnedCount
    local a = group:Spawn("Bullet", CS.Engine.Vector3(1, 2, 3))
    ax = a.transform.position.x
    local b = group:Spawn(tpl)
    spawned = pool.SpawnedCount
    same = group:get_Item("Bullet") == pool
    first = group:Despawn(a.gameObject)
    second = group:Despawn(a.gameObject.transform)
    again = pool:Despawn(a)
    b:Despawn()
    found, byName = Pool.PoolManager.TryGetGroup("Effects")
    ok, err = pcall(function() return group:get_Item("Missile") end)
  )");
  EXPECT_EQ(env.GetGlobal<int>("preloaded"), 2);
  EXPECT_EQ(env.GetGlobal<float>("ax"), 1.f);
  EXPECT_EQ(env.GetGlobal<int>("spawned"), 2);
  EXPECT_TRUE(env.GetGlobal<bool>("same"));
  EXPECT_TRUE(env.GetGlobal<bool>("first"));
  EXPECT_TRUE(env.GetGlobal<bool>("second"));  // a pooled object despawned twice still carries one
  EXPECT_FALSE(env.GetGlobal<bool>("again"));
  EXPECT_TRUE(env.GetGlobal<bool>("found"));
  EXPECT_EQ(env.GetGlobal<std::shared_ptr<PoolGroup>>("byName"), group);
  EXPECT_FALSE(env.GetGlobal<bool>("ok"));
  EXPECT_NE(env.GetGlobal<std::string>("err").find("'Missile'"), std::string::npos);
  EXPECT_EQ(group->GetPool("Bullet")->DespawnedCount(), 2);
}

}  // namespace
