// The panel clip player registers a playable state per clip when it is
// created (from a template or a clone) or when a script assigns a clip.
#include <gtest/gtest.h>

#include <memory>

#include "mvvm/PanelAnimPlayer.h"
#include "platform/AnimationClip.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaBind.h"
#include "support/LuaText.h"

namespace {

using Oskrel::PanelAnimPlayer;

TEST(PanelAnimPlayer, RegistersAStatePerClipAtCreationAndOnAssignment) {
  platform::Runtime runtime;
  auto in = std::make_shared<platform::AnimationClip>("shop_in", 0.25f);
  auto out = std::make_shared<platform::AnimationClip>("shop_out", 0.4f);

  // Authored fields, then a copy made the way templates are: the copy is
  // created with its clips and registers them.
  auto authored = platform::GameObject::Create("Shop");
  auto original = authored->AddComponent<PanelAnimPlayer>();
  original->EnterClip = in;
  original->LeaveClip = out;
  EXPECT_TRUE(original->States().empty());
  auto copy = platform::Instantiate(authored)->GetComponent<PanelAnimPlayer>();
  ASSERT_EQ(copy->States().size(), 2u);
  EXPECT_TRUE(copy->CanPlay("shop_in"));
  EXPECT_TRUE(copy->CanPlay("shop_out"));

  // A script assigning a clip later: a state for the new one, none twice.
  platform::lua::LuaEnv env;
  auto go = platform::GameObject::Create("Bag");
  auto player = go->AddComponent<PanelAnimPlayer>();
  env.SetGlobal("p", player);
  env.SetGlobal("clip", out);
  env.DoString("p.LeaveClip = clip p.LeaveClip = clip");
  EXPECT_EQ(player->States().size(), 1u);
  EXPECT_EQ(player->LeaveClip, out);
  EXPECT_EQ(quortest::FirstText(env, "return p.LeaveClip.name .. tostring(p.EnterClip)"), "shop_outnil");
  EXPECT_TRUE(player->CanPlay("shop_out"));
}

}  // namespace
