/*
 * Checks that renderer, physics and text components behave the same from script as from native
 * code. Each test creates a Runtime first and a LuaEnv after it, so the environment is destroyed
 * before the runtime. Objects are made on one side and inspected on the other: scripts change
 * properties and return values, then native getters confirm that the same components were changed.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Collider.h"
#include "platform/Renderers.h"
#include "platform/Rigidbody.h"
#include "platform/TextMesh.h"
#include "platform/Runtime.h"
#include "platform/Shader.h"
#include "platform/lua/LuaBind.h"

namespace {

using namespace platform;

TEST(RendererBinding, ScriptsReachMaterialsBlocksSortingAndSprites) {
  Runtime rt;
  auto go = GameObject::Create("hp");
  auto r = go->AddComponent<SpriteRenderer>();
  auto m = Material::Create(std::make_shared<Shader>("Test/Lit"));
  m->SetName("m");
  // The material keeps 0.5 while the script's property block sets 0.25 under the same name, so the
  // two results show which source each read used.
  m->SetFloat("_Strength", 0.5f);
  r->SetSharedMaterial(m);
  lua::LuaEnv env;
  env.SetGlobal("go", go);
  // Lua evaluates the returned expressions from left to right, so the shared material is read
  // before r.material is touched and an instance is made.
  auto res = env.DoString(R"(
    local r = go:GetComponent("Engine.Renderer")
    local block = CS.Engine.MaterialPropertyBlock()
    r:GetPropertyBlock(block)
    block:SetFloat("_Strength", 0.25)
    block:SetColor("_Color", CS.Engine.Color(0, 1, 0, 1))
    r:SetPropertyBlock(block)
    r.sortingOrder = 12
    r.shadowCastingMode = CS.Engine.Rendering.ShadowCastingMode.Off
    local sr = go:GetComponent("Engine.SpriteRenderer")
    sr.color = CS.Engine.Color(1, 0, 0, 1)
    local check = CS.Engine.MaterialPropertyBlock()
    r:GetPropertyBlock(check)
    return r.sharedMaterial:GetFloat("_Strength"), check:GetFloat("_Strength"), r:HasPropertyBlock(),
           r.material.name
  )");
  ASSERT_EQ(res.size(), 4u);
  EXPECT_FLOAT_EQ(static_cast<float>(res[0].Number()), 0.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(res[1].Number()), 0.25f);
  EXPECT_TRUE(res[2].As<bool>());
  EXPECT_EQ(res[3].As<std::string>(), "m (Instance)");
  EXPECT_EQ(r->sortingOrder(), 12);
  EXPECT_EQ(r->shadowCastingMode(), ShadowCastingMode::Off);
  EXPECT_EQ(r->color, (Color{1, 0, 0, 1}));
  // The sprite's own color is red and the block's is green; the effective color is the block's,
  // while the color field keeps what was set.
  EXPECT_EQ(r->EffectiveColor("_Color"), (Color{0, 1, 0, 1}));
}

TEST(RendererBinding, ScriptsMoveBodiesOnTheStepAndWriteTextMeshes) {
  Runtime rt;
  lua::LuaEnv env;
  // The object is also stored in the global unit, because locals end with the chunk and the later
  // script has to find it again.
  auto res = env.DoString(R"(
    local go = CS.Engine.GameObject("unit")
    local body = go:AddComponent("Engine.Rigidbody")
    local col = go:AddComponent("Engine.SphereCollider")
    body:MovePosition(CS.Engine.Vector3(1, 2, 3))
    local before = go.transform.position.x
    local text = go:AddComponent("Engine.TextMesh")
    text.text = "12"
    local r = go:GetComponent("Engine.MeshRenderer")
    r.sortingOrder = 5
    unit = go
    return before, col.attachedRigidbody == body, text.text, r ~= nil
  )");
  ASSERT_EQ(res.size(), 4u);
  EXPECT_EQ(res[0].Number(), 0);  // queued for the physics step
  EXPECT_TRUE(res[1].As<bool>());
  EXPECT_EQ(res[2].As<std::string>(), "12");
  EXPECT_TRUE(res[3].As<bool>());  // the text mesh brought its renderer
  // One tick of 0.02 seconds is enough to carry out the queued move; the next script reads y from
  // the transform and z from the body, so both must have followed.
  rt.Tick(0.02f);
  auto after = env.DoString("return unit.transform.position.y, unit:GetComponent('Engine.Rigidbody').position.z");
  EXPECT_FLOAT_EQ(static_cast<float>(after[0].Number()), 2);
  EXPECT_FLOAT_EQ(static_cast<float>(after[1].Number()), 3);
}

// Line and trail renderers are renderers: found as one, sorted as one, and a
// line's material keeps reading back as the very material a script set.
TEST(RendererBinding, LineAndTrailRenderersAreRenderersWithTheirOwnMembers) {
  Runtime rt;
  // Must come before the script, which looks the shader up by this name.
  Shader::Install("Test/Line");
  auto line = GameObject::Create("line")->AddComponent<LineRenderer>();
  auto trail = GameObject::Create("trail")->AddComponent<TrailRenderer>();
  // Asking for the base type must give back the very same component.
  EXPECT_EQ(line->gameObject()->GetComponent<Renderer>(), line);
  EXPECT_EQ(trail->gameObject()->GetComponent<Renderer>(), trail);
  lua::LuaEnv env;
  env.SetGlobal("line", line->gameObject());
  env.SetGlobal("trail", trail->gameObject());
  // The unset flag is taken before a material is assigned. The trail is looked up as
  // Engine.Renderer yet its time member works, so script sees the component's actual type.
  // Position 1 is the second point, which exists because positionCount was set to 2 first.
  auto res = env.DoString(R"(
    local lr = line:GetComponent("Engine.Renderer")
    local unset = lr.material == nil
    local m = CS.Engine.Material.New(CS.Engine.Shader.Find("Test/Line"))
    lr.material = m
    lr.startWidth = 0.5
    lr.positionCount = 2
    lr:SetPosition(1, CS.Engine.Vector3(1, 2, 3))
    lr.sortingOrder = 3
    local tr = trail:GetComponent("Engine.Renderer")
    tr.time = 2
    tr.sortingOrder = 4
    return unset, lr.material == m, lr.sharedMaterial == m, lr.startWidth, tr.time
  )");
  ASSERT_EQ(res.size(), 5u);
  EXPECT_TRUE(res[0].As<bool>());
  EXPECT_TRUE(res[1].As<bool>());  // no instance is made of a material set as the renderer's own
  EXPECT_TRUE(res[2].As<bool>());
  EXPECT_FLOAT_EQ(static_cast<float>(res[3].Number()), 0.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(res[4].Number()), 2);
  EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
  EXPECT_EQ(line->sortingOrder(), 3);
  EXPECT_EQ(trail->sortingOrder(), 4);
  // Read after the script has fetched lr.material, the access that could have made a copy.
  EXPECT_EQ(line->InstancesMade(), 0);
}

}  // namespace
