// The follow-target watchers as a Lua view pushes a transform and a camera.
#include <gtest/gtest.h>

#include "mvvm/watcher/UIFollowWatchers.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaBind.h"

TEST(UIFollowWatchers, PushTheTargetAndTheCamera) {
  platform::Runtime runtime;
  platform::lua::LuaEnv env;
  auto go = platform::GameObject::CreateWithRectTransform("Bar");
  auto follow = go->AddComponent<Fendo::UIFollowTarget>();
  auto tw = go->AddComponent<Fendo::UIFollowTargetWatcher>();
  tw->SetTarget(follow);
  auto cw = go->AddComponent<Fendo::UIFollowCameraWatcher>();
  cw->SetTarget(follow);
  auto hero = platform::GameObject::Create("Hero");
  auto cam = platform::GameObject::Create("Cam")->AddComponent<platform::Camera>();
  env.SetGlobal("tw", tw);
  env.SetGlobal("cw", cw);
  env.SetGlobal("hero", hero->transform());
  env.SetGlobal("cam", cam);
  env.DoString("tw:OnValueChanged(hero) cw:OnValueChanged(cam)");
  EXPECT_EQ(follow->target, hero->transform());
  EXPECT_EQ(follow->mainCameraValue, cam);
  env.DoString("tw:OnValueChanged(nil)");
  EXPECT_EQ(follow->target, nullptr);
}
