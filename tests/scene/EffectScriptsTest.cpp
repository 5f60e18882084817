// What the scripts reach of the effects: overloads by argument kind,
// callbacks held natively going inert once their environment is gone.
#include <gtest/gtest.h>

#include <memory>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderers.h"
#include "platform/Runtime.h"
#include "platform/Skeleton.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"
#include "scene/LineRendererUtil.h"
#include "scene/ParticleTargetMove.h"
#include "scene/ShakeLight.h"
#include "scene/SkeletonAnimManager.h"
#include "support/LuaText.h"

using namespace platform;

namespace {

TEST(EffectScripts, IconParticlesCallBackIntoLuaUntilTheEnvironmentGoes) {
  Runtime rt;
  auto fx = GameObject::Create("Fx");
  // Inactive while it is set up, so both components first wake with the stop action and lifetime
  // already in place.
  fx->SetActive(false);
  auto ps = fx->AddComponent<ParticleSystem>();
  ps->stopAction = ParticleSystemStopAction::Callback;
  // Far longer than the 30 frames of 0.02 s (0.6 s) run below, so a stop cannot come from
  // particles dying of age; it has to come from arrival.
  ps->startLifetime = 100;
  auto m = fx->AddComponent<ParticleTargetMove>();
  fx->SetActive(true);
  auto goal = GameObject::Create("Goal")->transform();
  goal->SetPosition({0, 0.05f, 0});
  {
    auto env = std::make_unique<lua::LuaEnv>();
    env->SetGlobal("m", m);
    env->SetGlobal("goal", goal);
    env->DoString(R"(
      _G.done = 0
      m:SetStopAction(function() done = done + 1 end)
      m.delayTime = 0
      m:Play(CS.Engine.Vector3(0.05, 0, 0), 2)
    )");
    for (int i = 0; i < 30; ++i) rt.Tick(0.02f);
    EXPECT_EQ(quortest::FirstText(*env, "return tostring(done)"), "1");
    // The transform overload: the target's position is read into wPos at once, where the first
    // call passed a vector.
    env->DoString("m:Play(goal, 1)");
    EXPECT_EQ(m->wPos, goal->position());
    EXPECT_EQ(quortest::FirstText(*env, "return tostring(m.isActive) .. ' ' .. m.textureName"), "false _BaseMap");
  }
  LogCapture log;
  for (int i = 0; i < 30; ++i) rt.Tick(0.02f);  // arrives with the script gone
  // Both arrivals are notified; what fails once the environment is gone is just the Lua call,
  // which is logged.
  EXPECT_EQ(ps->StoppedNotifications(), 2);
  EXPECT_GE(log.Count(LogType::Error), 1u);
}

TEST(EffectScripts, SkeletalPlaysPickTheirOverloadByArgumentKinds) {
  Runtime rt;
  auto hero = GameObject::Create("Hero");
  auto skeleton = hero->AddComponent<SkeletonAnimation>();
  auto asset = std::make_shared<SkeletonDataAsset>("hero");
  asset->data.Animations = {{"idle", 1.0f}, {"attack", 0.5f}};
  skeleton->skeletonDataAsset = asset;
  auto mgr = hero->AddComponent<SkeletonAnimManager>();
  lua::LuaEnv env;
  env.SetGlobal("mgr", mgr);
  // A string and a function select the callback form, a leading number selects the track form. The
  // attack lasts 0.5 s, so 0.6 s of ticks completes it once, on track 0; idle on track 1 adds no
  // entry.
  env.DoString(R"(
    _G.got = {}
    mgr:PlayAnim("attack", function(entry) got[#got + 1] = entry.AnimationName .. ":" .. entry.TrackIndex end)
    mgr:PlayAnim(1, "idle", false)
  )");
  EXPECT_TRUE(skeleton->loop);  // (name, function) loops on the manager
  for (int i = 0; i < 30; ++i) rt.Tick(0.02f);
  EXPECT_EQ(quortest::FirstText(env, "return table.concat(got, ';')"), "attack:0");
  // strokeSize is a float natively, so 5 returns to Lua as 5.0; AnimationName still holds the name
  // from the first call.
  EXPECT_EQ(quortest::FirstText(env, "mgr.strokeSize = 5; return mgr.AnimationName .. ' ' .. mgr.strokeSize"),
            "attack 5.0");
}

TEST(EffectScripts, LinesAndBoltsAreReachable) {
  Runtime rt;
  auto go = GameObject::Create("Line");
  go->AddComponent<LineRenderer>();
  auto util = go->AddComponent<Quor::LineRendererUtil>();
  auto bolt = go->AddComponent<ShakeLight>();
  lua::LuaEnv env;
  env.SetGlobal("util", util);
  env.SetGlobal("bolt", bolt);
  // Three points give the quadratic curve: at 0.5 it is 0.5 * (2, 4) + 0.25 * (4, 0) = (2, 2). Two
  // points give a straight line, where 0.25 of 4 is 1.
  EXPECT_EQ(quortest::FirstText(env, R"(
    local V = CS.Engine.Vector3
    local p = util:Bezier(V(0, 0, 0), V(2, 4, 0), V(4, 0, 0), 0.5)
    local q = util:Bezier(V(0, 0, 0), V(4, 0, 0), 0.25)
    bolt.m_MaxLineCount = 12
    return p.x .. "," .. p.y .. " " .. q.x .. " " .. util.nodeCount .. " " .. bolt.m_MaxLineCount)"),
            "2.0,2.0 1.0 2 12");
}

}  // namespace
