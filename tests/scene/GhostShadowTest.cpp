// Afterimages: made while moving, one set per interval, each fading and
// gone after its duration with everything it made.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/Renderers.h"
#include "platform/Runtime.h"
#include "platform/Shader.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "scene/GhostItem.h"
#include "scene/GhostShadow.h"

using namespace platform;

namespace {

// Builds a hero with one skinned body and the two shaders the tests need. The runtime is the first
// member, so it exists before SetUp creates objects and is destroyed after the pointers below it
// are released.
class GhostShadowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Shader::Install(GhostShadow::kGhostShader);
    Shader::Install("Std/Lit");
    skin = Material::Create(Shader::Find("Std/Lit"));
    skin->SetColor("_Color", {1, 0.5f, 0, 1});
    hero = GameObject::Create("Hero");
    AddBody("Body");
  }
  // Time scale and installed shaders are global, so they would carry over into the next test.
  void TearDown() override {
    Time::SetTimeScale(1);
    Shader::UninstallAll();
  }
  std::shared_ptr<SkinnedMeshRenderer> AddBody(const char* name) {
    auto body = GameObject::Create(name, hero->transform());
    body->transform()->SetLocalScale({2, 2, 2});
    auto r = body->AddComponent<SkinnedMeshRenderer>();
    r->sharedMesh = std::make_shared<Mesh>("body", 120);
    r->SetSharedMaterial(skin);
    return r;
  }
  std::shared_ptr<GhostShadow> Spawner() {
    auto g = hero->AddComponent<GhostShadow>();
    rt.Tick(0.02f);  // starts: collects the renderers
    return g;
  }
  std::vector<std::shared_ptr<GhostItem>> Live() const {
    std::vector<std::shared_ptr<GhostItem>> out;
    for (const auto& o : rt.Objects())
      if (auto item = o->GetComponent<GhostItem>(); item && !IsNull(item)) out.push_back(item);
    return out;
  }
  // Moves the hero 0.1 along x per 50 Hz frame.
  void Move(int frames) {
    // The position changes before the tick, so the spawner sees motion in each frame; with time
    // scale 0 the hero still moves but no game time passes.
    for (int i = 0; i < frames; ++i) {
      hero->transform()->SetPosition(hero->transform()->position() + Vector3(0.1f, 0, 0));
      rt.Tick(0.02f);
    }
  }
  void Still(int frames) {
    for (int i = 0; i < frames; ++i) rt.Tick(0.02f);
  }

  Runtime rt;
  std::shared_ptr<GameObject> hero;
  std::shared_ptr<Material> skin;
};

TEST_F(GhostShadowTest, OneSecondOfMotionLeavesAboutTenSetsThatAllEndWithWhatTheyMade) {
  const uint64_t meshes0 = Mesh::CreatedCount(), meshesGone0 = Mesh::DestroyedCount();
  const uint64_t mats0 = Material::CreatedCount(), matsGone0 = Material::DestroyedCount();
  auto ghosts = Spawner();
  // Taken after the spawner has started, so that only objects made from here on are counted.
  const uint64_t objects0 = rt.CreatedCount(), objectsGone0 = rt.DestroyedCount();
  // 50 frames of 0.02 s are 1 s, about ten intervals of 0.1 s; the bounds allow one set either way
  // for float rounding. None has expired yet, as each lasts 2 s.
  Move(50);
  auto live = Live();
  EXPECT_GE(live.size(), 9u);
  EXPECT_LE(live.size(), 11u);
  for (const auto& item : live) {
    auto go = item->gameObject();
    EXPECT_EQ(go->hideFlags(), HideFlags::HideAndDontSave);
    EXPECT_EQ(go->GetComponent<MeshFilter>()->mesh->vertexCount, 120);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    auto mr = item->meshRenderer;
    EXPECT_EQ(mr->shadowCastingMode(), ShadowCastingMode::Off);
    EXPECT_FALSE(mr->receiveShadows());
    auto m = mr->sharedMaterial();
    EXPECT_EQ(m->shader(), Shader::Find(GhostShadow::kGhostShader));
    EXPECT_EQ(m->GetFloat("_power"), 2);
    EXPECT_EQ(m->GetColor("_Color"), (Color{0, 0, 0, 0}));
    EXPECT_NE(m, skin);
    // Near 3 on its first update, falling to 0 over the 2 s.
    EXPECT_GT(m->GetFloat("_alpha"), 1.4f);
    EXPECT_LE(m->GetFloat("_alpha"), 3.0f);
    EXPECT_NEAR(item->deleteTime - item->duration, item->deleteTime - 2, 1e-6);
  }
  EXPECT_EQ(skin->shader(), Shader::Find("Std/Lit"));  // the source keeps its material
  const auto firstEnd = live.front()->deleteTime;
  // Converts the time left into frames, truncated, plus two to get past the end. The next set is
  // about five frames younger, so just one is gone.
  Still(static_cast<int>((firstEnd - Time::time()) / 0.02f) + 2);
  EXPECT_EQ(Live().size(), live.size() - 1);  // the oldest went at its time, the rest later
  // 2.4 s, longer than a whole 2 s life, so the remaining sets must be gone.
  Still(120);
  EXPECT_TRUE(Live().empty());
  EXPECT_EQ(Mesh::CreatedCount() - meshes0, Mesh::DestroyedCount() - meshesGone0);
  EXPECT_EQ(Material::CreatedCount() - mats0, Material::DestroyedCount() - matsGone0);
  EXPECT_EQ(rt.CreatedCount() - objects0, rt.DestroyedCount() - objectsGone0);
  EXPECT_EQ(Mesh::CreatedCount() - meshes0, live.size());
}

TEST_F(GhostShadowTest, StandingStillOrPausedMakesNoneAndPausesTheFade) {
  Spawner();
  Still(100);
  EXPECT_TRUE(Live().empty());
  Move(10);
  auto live = Live();
  ASSERT_FALSE(live.empty());
  const float alpha = live.back()->meshRenderer->sharedMaterial()->GetFloat("_alpha");
  Time::SetTimeScale(0);
  Move(50);
  EXPECT_EQ(Live().size(), live.size());
  EXPECT_EQ(live.back()->meshRenderer->sharedMaterial()->GetFloat("_alpha"), alpha);
}

TEST_F(GhostShadowTest, EachSkinnedRendererGetsItsAfterimageAndTheyOutliveTheSpawner) {
  AddBody("Cape");
  auto hidden = AddBody("Hidden");
  // Must happen before Spawner, whose tick is when the renderers are collected.
  hidden->gameObject()->SetActive(false);  // inactive renderers are not collected
  auto ghosts = Spawner();
  EXPECT_EQ(ghosts->meshRender.size(), 2u);
  // Six frames are 0.12 s, so one interval has passed, and one set holds an afterimage each for
  // Body and Cape.
  Move(6);  // one set at 0.1 s
  EXPECT_EQ(Live().size(), 2u);
  DestroyImmediate(hero);
  Still(10);
  EXPECT_EQ(Live().size(), 2u);
  // With the 10 frames before, 2.2 s have passed since the hero went, more than the 2 s life.
  Still(100);
  EXPECT_TRUE(Live().empty());
}

TEST_F(GhostShadowTest, AMissingGhostShaderIsLoggedOnceAndMakesNothing) {
  Shader::Uninstall(GhostShadow::kGhostShader);
  LogCapture log;
  // The unchanged count below shows that no mesh is made for an afterimage that cannot get its
  // shader, even over 50 moving frames.
  const uint64_t meshes0 = Mesh::CreatedCount();
  Spawner();
  Move(50);
  EXPECT_TRUE(Live().empty());
  EXPECT_EQ(Mesh::CreatedCount(), meshes0);
  EXPECT_EQ(log.Count(LogType::Error), 1u);
  EXPECT_TRUE(log.Contains(LogType::Error, "Shader Graphs/XrayGhost"));
}

}  // namespace
