// The EngineExtend and EngineUtils helpers over canvases, cameras, the
// event system and the animation components, natively and from Lua.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utils/EngineExtend.h"
#include "core/utils/EngineUtils.h"
#include "core/utils/Errors.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/lua/LuaBind.h"


namespace {

using platform::GameObject;
using platform::Vector2;
using Quor::Utils::EngineUtils;

std::shared_ptr<platform::RectTransform> Rect(const std::shared_ptr<GameObject>& go) {
  return platform::Cast<platform::RectTransform>(go->transform());
}

class EngineUiAnimationTest : public ::testing::Test {
 protected:
  // An overlay canvas over a 1080 x 1920 screen with an image at its centre.
  void MakeScreen() {
    canvasObject = GameObject::CreateWithRectTransform("Canvas");
    Rect(canvasObject)->SetSizeDelta({1080, 1920});
    // Half of 1080 by 1920: the centre of the canvas lies at the middle of the screen, and with it
    // the button, whose 200 by 100 covers x 440 to 640 and y 910 to 1010.
    Rect(canvasObject)->SetAnchoredPosition({540, 960});
    canvas = canvasObject->AddComponent<platform::Canvas>();
    canvasObject->AddComponent<platform::GraphicRaycaster>();
    auto button = GameObject::CreateWithRectTransform("button", canvasObject->transform());
    Rect(button)->SetSizeDelta({200, 100});
    image = button->AddComponent<platform::Image>();
  }
  std::shared_ptr<platform::NamedAnimationPlayer> MakePlayer() {
    auto p = GameObject::Create("panel")->AddComponent<platform::NamedAnimationPlayer>();
    p->AddClip(std::make_shared<platform::AnimationClip>("enter", 0.5f));
    return p;
  }

  platform::Runtime rt_;
  std::shared_ptr<GameObject> canvasObject;
  std::shared_ptr<platform::Canvas> canvas;
  std::shared_ptr<platform::Image> image;
};

TEST_F(EngineUiAnimationTest, ParentCanvasIsTheNearestOnTheWayUp) {
  MakeScreen();
  auto inner = GameObject::CreateWithRectTransform("inner", canvasObject->transform());
  auto leaf = GameObject::CreateWithRectTransform("leaf", inner->transform());
  EXPECT_EQ(EngineExtend::GetParentCanvas(Rect(leaf)), canvas);
  // The search begins at the object itself, not at its parent.
  EXPECT_EQ(EngineExtend::GetParentCanvas(Rect(canvasObject)), canvas);
  // A nested canvas wins over the root one, also when it is disabled.
  auto nested = inner->AddComponent<platform::Canvas>();
  nested->SetEnabled(false);
  EXPECT_EQ(EngineExtend::GetParentCanvas(Rect(leaf)), nested);
  EXPECT_EQ(EngineExtend::GetParentCanvas(Rect(GameObject::CreateWithRectTransform("alone"))), nullptr);
  EXPECT_THROW(EngineExtend::GetParentCanvas(nullptr), Quor::NullReferenceError);
}

TEST_F(EngineUiAnimationTest, EventCameraFallsBackToTheMainCamera) {
  MakeScreen();
  // An overlay canvas brings no camera of its own, so the result is the main camera, and null
  // without one.
  EXPECT_EQ(EngineExtend::GetEventCamera(canvas), nullptr);  // overlay, no main camera
  auto main = GameObject::Create("main")->AddComponent<platform::Camera>();
  main->gameObject()->SetTag(platform::Camera::kMainCameraTag);
  EXPECT_EQ(EngineExtend::GetEventCamera(canvas), main);
  auto ui = GameObject::Create("ui")->AddComponent<platform::Camera>();
  // From here the canvas has its own camera, which wins over the main one until it is destroyed.
  canvas->SetRenderMode(platform::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(ui);
  EXPECT_EQ(EngineExtend::GetEventCamera(canvas), ui);
  platform::DestroyImmediate(ui);  // a destroyed camera counts as none
  EXPECT_EQ(EngineExtend::GetEventCamera(canvas), main);
  EXPECT_THROW(EngineExtend::GetEventCamera(nullptr), Quor::NullReferenceError);
}

TEST_F(EngineUiAnimationTest, PointerOverUiFollowsTheEventSystemRaycast) {
  MakeScreen();
  // No event system exists yet, which is an error here rather than an answer of false.
  EXPECT_THROW(EngineUtils::IsPointerOverUIObject({540, 960}), Quor::NullReferenceError);
  GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
  struct Case {
    Vector2 pos;
    bool over;
  };
  // The second point lies one pixel inside the button's corner at 640, 1010; the third is level
  // with the centre but past the right edge. Where the canvas alone is under the pointer nothing
  // counts as hit, since it has no graphic.
  for (const Case& c : {Case{{540, 960}, true}, Case{{639, 1009}, true}, Case{{700, 960}, false},
                        Case{{10, 10}, false}})
    EXPECT_EQ(EngineUtils::IsPointerOverUIObject(c.pos), c.over) << c.pos.x << "," << c.pos.y;
  image->SetRaycastTarget(false);
  EXPECT_FALSE(EngineUtils::IsPointerOverUIObject({540, 960}));
}

TEST_F(EngineUiAnimationTest, ModelAnimatorIsOnTheModelChildOrBelow) {
  auto hero = GameObject::Create("hero");
  // A missing child named model throws; a model without an Animator on it or below gives null.
  EXPECT_THROW(EngineExtend::GetModelAnimator(hero), Quor::NullReferenceError);
  auto model = GameObject::Create("model", hero->transform());
  EXPECT_EQ(EngineExtend::GetModelAnimator(hero), nullptr);
  hero->AddComponent<platform::Animator>();  // on the object itself: not the model's
  auto body = GameObject::Create("body", model->transform());
  // The Animator sits two levels below model, and the one on hero must not be returned in its
  // place.
  auto deep = GameObject::Create("rig", body->transform())->AddComponent<platform::Animator>();
  EXPECT_EQ(EngineExtend::GetModelAnimator(hero), deep);
  body->SetActive(false);  // only active objects are searched
  EXPECT_EQ(EngineExtend::GetModelAnimator(hero), nullptr);
}

TEST_F(EngineUiAnimationTest, LegacyStateTimesResetAndClipsOverride) {
  auto anim = GameObject::Create("anim")->AddComponent<platform::Animation>();
  anim->AddClip(std::make_shared<platform::AnimationClip>("a", 2, platform::WrapMode::Loop), "a");
  anim->AddClip(std::make_shared<platform::AnimationClip>("b", 2), "b");
  anim->Play("a");
  rt_.Tick(0.5f);
  // State b is not playing, so its time is set by hand; a has moved to 0.5 by the tick. Both must
  // be back at 0.
  anim->GetState("b")->time = 1;
  EngineExtend::ResetAllStateTime(anim);
  for (const auto& s : anim->States()) EXPECT_EQ(s->time, 0) << s->name;
  EXPECT_TRUE(anim->IsPlaying("a"));  // only the times change

  auto run = std::make_shared<platform::AnimationClip>("run", 1);
  auto base = std::make_shared<platform::RuntimeAnimatorController>();
  base->SetLayers({{"Base", {{"Run", run}}}});
  auto over = std::make_shared<platform::AnimatorOverrideController>(base);
  auto sprint = std::make_shared<platform::AnimationClip>("sprint", 0.5f);
  // The override is keyed by the name of the original clip, run, not by the state Run. The
  // animator then reports sprint where the base controller has run.
  EngineExtend::SetOverrideClip(over, "run", sprint);
  auto animator = GameObject::Create("a")->AddComponent<platform::Animator>();
  animator->SetRuntimeAnimatorController(over);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).clip, sprint);
  EXPECT_THROW(EngineExtend::ResetAllStateTime(nullptr), Quor::NullReferenceError);
  EXPECT_THROW(EngineExtend::SetOverrideClip(nullptr, "run", sprint), Quor::NullReferenceError);
}

TEST_F(EngineUiAnimationTest, TryPlayAnimRestartsAndCallsTheEndAction) {
  auto player = MakePlayer();
  int ends = 0;
  auto first = EngineExtend::TryPlayAnim(player, "enter", [&] { ++ends; });
  rt_.Tick(0.25f);
  // Restarts a clip that is at 0.25 of 0.5. The next tick would have ended the first run, so ends
  // staying 0 proves the restart; the one after it ends the second run and gives 10, not 11,
  // because the first action was replaced.
  auto again = EngineExtend::TryPlayAnim(player, "enter", [&] { ends += 10; });
  EXPECT_EQ(again, first);
  EXPECT_FLOAT_EQ(again->time, 0);  // from the start
  rt_.Tick(0.25f);
  EXPECT_EQ(ends, 0);
  rt_.Tick(0.25f);
  EXPECT_EQ(ends, 10);  // only the latest action
  EXPECT_THROW(EngineExtend::TryPlayAnim(player, "missing", [] {}), Quor::NullReferenceError);
  EXPECT_THROW(EngineExtend::TryPlayAnim(nullptr, "enter", [] {}), Quor::NullReferenceError);
}

TEST_F(EngineUiAnimationTest, HelpersFromLua) {
  platform::lua::LuaEnv env;
  MakeScreen();
  // The pointer test throws without an event system, so the script needs one.
  GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
  auto player = MakePlayer();
  auto hero = GameObject::Create("hero");
  env.SetGlobal("player", player);
  env.SetGlobal("hero", hero);
  env.SetGlobal("rect", Rect(image->gameObject()));
  // The script joins six results into one string. Errors thrown by the native helpers reach Lua as
  // errors that pcall catches: both calls give false, and the message about hero, which has no
  // model child, contains the word model. The last three are a pointer inside the button, one
  // outside it, and whether a parent canvas was found.
  auto r = env.DoString(R"(
    local E, U = CS.EngineExtend, CS.Quor.Utils.EngineUtils
    ended = 0
    E.TryPlayAnim(player, "enter", function() ended = ended + 1 end)
    local ok, err = pcall(E.TryPlayAnim, player, "missing", function() end)
    local ok2, err2 = pcall(E.GetModelAnimator, hero)
    return tostring(ok) .. " " .. tostring(ok2) .. " " .. tostring(err2):match("model") .. " " ..
           tostring(U.IsPointerOverUIObject(CS.Engine.Vector2(540, 960))) .. " " ..
           tostring(U.IsPointerOverUIObject(CS.Engine.Vector2(5, 5))) .. " " ..
           tostring(E.GetParentCanvas(rect) ~= nil))");
  ASSERT_FALSE(r.empty());
  ASSERT_NE(r[0].If<std::string>(), nullptr);
  EXPECT_EQ(*r[0].If<std::string>(), "false false model true false true");
  // The end function fires as the clip reaches its length of 0.5, so ended is read after this
  // tick; the failed call for missing must not have added to it.
  rt_.Tick(0.5f);
  auto n = env.DoString("return ended");
  ASSERT_FALSE(n.empty());
  EXPECT_EQ(n[0].Number(), 1);
}

}  // namespace
