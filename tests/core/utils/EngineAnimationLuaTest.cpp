// Animators with their override controllers, legacy clip animations and the
// named-state player as the scripts drive them.
#include <gtest/gtest.h>

#include <string>

#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/GameObject.h"
#include "platform/NamedAnimationPlayer.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaBind.h"
#include "support/LuaText.h"

namespace {

using platform::AnimationClip;
using platform::GameObject;

class EngineAnimationLuaTest : public ::testing::Test {
 protected:
  std::string Run(const std::string& code) { return quortest::FirstText(env_, code); }
  platform::Runtime rt_;
  platform::lua::LuaEnv env_;
};

TEST_F(EngineAnimationLuaTest, AnimatorPlaysStatesAndOverridesClips) {
  auto base = std::make_shared<platform::RuntimeAnimatorController>("hero");
  base->SetLayers({{"Base", {{"Idle", std::make_shared<AnimationClip>("idle", 1)},
                             {"Run", std::make_shared<AnimationClip>("run", 2)}}},
                   {"Upper", {{"Wave", std::make_shared<AnimationClip>("wave", 1)}}}});
  auto hero = GameObject::Create("hero");
  auto model = GameObject::Create("model", hero->transform());
  auto animator = model->AddComponent<platform::Animator>();
  animator->SetRuntimeAnimatorController(base);
  env_.SetGlobal("hero", hero);
  env_.SetGlobal("base", std::static_pointer_cast<platform::RuntimeAnimatorController>(base));

  EXPECT_EQ(Run(R"(
    anim = hero:GetModelAnimator()
    local played = anim:Play("Run")
    local info = anim:GetCurrentAnimatorStateInfo(0)
    return tostring(anim) .. " " .. anim.layerCount .. " " .. tostring(played) .. " " ..
           tostring(info:IsName("Run")) .. " " .. info.length .. " " ..
           tostring(anim:HasState(1, "Wave")) .. " " .. tostring(anim:HasState(0, "Wave")) .. " " ..
           #anim.runtimeAnimatorController.animationClips)"),
            "Engine.Animator: model 2 true true 2.0 true false 3");

  rt_.Tick(0.5f);
  EXPECT_EQ(Run("return tostring(anim:GetCurrentAnimatorStateInfo(0).normalizedTime)"), "0.25");
  EXPECT_EQ(Run("anim.speed = 2 return tostring(anim.speed)"), "2.0");
  EXPECT_FLOAT_EQ(animator->speed, 2);

  // An override controller swaps the clip by the original clip's name.
  EXPECT_EQ(Run(R"(
    local over = CS.Engine.AnimatorOverrideController(base)
    local sprint = CS.Engine.AnimationClip("sprint", 0.5)
    over:set_Item("run", sprint)
    over:SetOverrideClip("idle", CS.Engine.AnimationClip("rest", 4))
    anim.runtimeAnimatorController = over
    anim:Play("Run")
    return over.overridesCount .. " " .. over:get_Item("run").name .. " " ..
           anim:GetCurrentAnimatorStateInfo(0).length .. " " .. tostring(over:get_Item("none")))"),
            "2 sprint 0.5 nil");
}

TEST_F(EngineAnimationLuaTest, LegacyAnimationStatesFromLua) {
  auto anim = GameObject::Create("anim")->AddComponent<platform::Animation>();
  env_.SetGlobal("anim", anim);
  EXPECT_EQ(Run(R"(
    local W = CS.Engine.WrapMode
    anim:AddClip(CS.Engine.AnimationClip("a", 2, W.Loop), "a")
    anim:AddClip(CS.Engine.AnimationClip("b", 1), "b")
    anim:Play("a")
    return anim:GetClipCount() .. " " .. tostring(anim.isPlaying) .. " " .. tostring(anim:IsPlaying("b")) .. " " ..
           tostring(anim:get_Item("a").wrapMode == W.Loop) .. " " .. tostring(anim:get_Item("zz")))"),
            "2 true false true nil");
  rt_.Tick(0.5f);
  EXPECT_EQ(Run(R"(
    local a = anim:get_Item("a")
    local before = a.time
    anim:get_Item("b").normalizedTime = 0.5
    local half = anim:get_Item("b").time
    anim:ResetAllStateTime()
    return before .. " " .. half .. " " .. a.time .. " " .. anim:get_Item("b").time)"),
            "0.5 0.5 0.0 0.0");
  EXPECT_EQ(Run("anim:Stop() return tostring(anim.isPlaying)"), "false");
}

TEST_F(EngineAnimationLuaTest, NamedPlayerEndsOnceAfterTheClip) {
  auto player = GameObject::Create("panel")->AddComponent<platform::NamedAnimationPlayer>();
  env_.SetGlobal("player", player);
  EXPECT_EQ(Run(R"(
    ended = {}
    player:AddClip(CS.Engine.AnimationClip("enter", 0.5))
    player:AddClip("leave", CS.Engine.AnimationClip("out", 0.25))
    local s = player:TryPlayAnim("enter", function() ended[#ended + 1] = "enter" end)
    return s.name .. " " .. s.length .. " " .. tostring(s.isPlaying) .. " " ..
           tostring(player:HasState("leave")) .. " " .. tostring(player:CanPlay("nope")))"),
            "enter 0.5 true true false");
  rt_.Tick(0.3f);
  // Playing another state cancels the pending end; its own slot is set by field.
  EXPECT_EQ(Run(R"(
    local s = player:Play("leave")
    s.endAction = function() ended[#ended + 1] = "leave" end
    return tostring(player:GetState("enter").isPlaying) .. " " .. tostring(s.time))"),
            "false 0.0");
  rt_.Tick(0.3f);
  rt_.Tick(0.3f);
  EXPECT_EQ(Run("return table.concat(ended, ',')"), "leave");

  // A state the player does not have raises to the script.
  std::string err = Run("local ok, e = pcall(function() player:TryPlayAnim('missing', nil) end) return tostring(e)");
  EXPECT_NE(err.find("missing"), std::string::npos) << err;
}

}  // namespace
