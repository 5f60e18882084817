#include "platform/Renderers.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Shader.h"
#include "platform/SpriteAtlas.h"

namespace {

using namespace platform;

std::shared_ptr<Material> MakeMaterial(const std::string& name, float strength) {
  auto m = Material::Create(std::make_shared<Shader>("Test/Lit"));
  m->SetName(name);
  m->SetFloat("_Strength", strength);
  m->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
  return m;
}

TEST(Renderer, MaterialIsAnOwnCopyMadeOnceWhileTheSharedOneStaysTheAsset) {
  Runtime rt;
  auto shared = MakeMaterial("stone", 0.5f);
  auto a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  auto b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  auto own = a->material();
  ASSERT_TRUE(own);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->Name(), "stone (Instance)");
  EXPECT_EQ(a->material(), own);  // made once
  EXPECT_EQ(a->sharedMaterial(), own);
  EXPECT_EQ(a->InstancesMade(), 1);

  own->SetFloat("_Strength", 0.9f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Strength"), 0.5f);
  EXPECT_EQ(b->sharedMaterial(), shared);  // the other renderer still draws the asset
  shared->SetFloat("_Strength", 0.7f);
  EXPECT_FLOAT_EQ(b->EffectiveFloat("_Strength"), 0.7f);

  // A material set directly is the renderer's own: no further copy.
  auto given = MakeMaterial("given", 1);
  a->SetMaterial(given);
  EXPECT_EQ(a->material(), given);
  EXPECT_EQ(a->InstancesMade(), 1);

  auto none = GameObject::Create("none")->AddComponent<MeshRenderer>();
  EXPECT_FALSE(none->material());
  EXPECT_TRUE(none->materials().empty());

  b->SetSharedMaterials({shared, nullptr, MakeMaterial("glow", 0)});
  auto list = b->materials();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_NE(list[0], shared);
  EXPECT_FALSE(list[1]);  // an empty slot stays empty
  EXPECT_EQ(b->InstancesMade(), 2);
}

TEST(Renderer, PropertyBlockIsCopiedInAndOutAndOverridesTheMaterial) {
  Runtime rt;
  auto r = GameObject::Create("r")->AddComponent<SpriteRenderer>();
  r->SetSharedMaterial(MakeMaterial("m", 0.5f));
  EXPECT_FALSE(r->HasPropertyBlock());

  MaterialPropertyBlock block;
  block.SetFloat("stale", 3);
  r->GetPropertyBlock(block);  // replaces what the block held
  EXPECT_TRUE(block.isEmpty());

  block.SetFloat("_Strength", -0.1f);
  block.SetColor("_Color", Color{0.2f, 0.2f, 0.2f, 1});
  block.SetColor("_BaseColor", Color{0.2f, 0.2f, 0.2f, 1});
  r->SetPropertyBlock(&block);
  block.SetFloat("_Strength", 5);  // the renderer kept a copy
  EXPECT_FLOAT_EQ(r->EffectiveFloat("_Strength"), -0.1f);
  EXPECT_EQ(r->EffectiveColor("_BaseColor"), (Color{0.2f, 0.2f, 0.2f, 1}));
  EXPECT_FLOAT_EQ(r->sharedMaterial()->GetFloat("_Strength"), 0.5f);  // the asset is untouched

  MaterialPropertyBlock out;
  r->GetPropertyBlock(out);
  EXPECT_FLOAT_EQ(out.GetFloat("_Strength"), -0.1f);
  EXPECT_TRUE(out.HasColor("_Color"));

  r->SetPropertyBlock(static_cast<const MaterialPropertyBlock*>(nullptr));
  EXPECT_FALSE(r->HasPropertyBlock());
  EXPECT_FLOAT_EQ(r->EffectiveFloat("_Strength"), 0.5f);
  EXPECT_EQ(r->PropertyBlockWrites(), 2);
}

TEST(Renderer, ClonesShareTheMaterialsAndKeepBlockAndSorting) {
  Runtime rt;
  auto shared = MakeMaterial("m", 0.5f);
  auto go = GameObject::Create("bar");
  auto r = go->AddComponent<SpriteRenderer>();
  r->SetSharedMaterial(shared);
  r->SetSortingOrder(7);
  r->color = Color{1, 0, 0, 1};
  MaterialPropertyBlock block;
  block.SetFloat("_Strength", 0.3f);
  r->SetPropertyBlock(&block);
  auto own = r->material();

  auto copy = Instantiate(go)->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->sortingOrder(), 7);
  EXPECT_EQ(copy->color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(copy->EffectiveFloat("_Strength"), 0.3f);
  EXPECT_EQ(copy->sharedMaterial(), own);
  EXPECT_NE(copy->material(), own);  // the clone makes its own copy
}

// A cloned line keeps its points, widths and colours as well as its
// material; a cloned trail keeps its settings and starts with no points.
TEST(Renderer, ClonedLinesAndTrailsKeepTheirSettings) {
  Runtime rt;
  auto go = GameObject::Create("fx");
  auto line = go->AddComponent<LineRenderer>();
  line->SetMaterial(MakeMaterial("dash", 1));
  line->startWidth = 0.25f;
  line->endColor = Color{0, 0, 1, 1};
  line->useWorldSpace = false;
  line->SetPositions({Vector3(0, 0, 0), Vector3(1, 2, 3)});
  auto trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->endWidth = 0.1f;
  trail->SetSortingOrder(2);
  rt.Tick(0.02f);

  auto copy = Instantiate(go);
  auto line2 = copy->GetComponent<LineRenderer>();
  auto trail2 = copy->GetComponent<TrailRenderer>();
  ASSERT_TRUE(line2 && trail2);
  EXPECT_FLOAT_EQ(line2->startWidth, 0.25f);
  EXPECT_EQ(line2->endColor, (Color{0, 0, 1, 1}));
  EXPECT_FALSE(line2->useWorldSpace);
  EXPECT_EQ(line2->GetPositions(), line->GetPositions());
  EXPECT_EQ(line2->sharedMaterial(), line->sharedMaterial());
  EXPECT_FLOAT_EQ(trail2->time, 0.5f);
  EXPECT_FLOAT_EQ(trail2->endWidth, 0.1f);
  ASSERT_FALSE(trail->Streaks().empty());
  EXPECT_EQ(trail2->sortingOrder(), 2);
  EXPECT_TRUE(trail2->Streaks().empty());
}

}  // namespace
