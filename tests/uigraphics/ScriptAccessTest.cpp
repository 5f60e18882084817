#include <gtest/gtest.h>

#include "support/LuaText.h"
#include "platform/GameObject.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/UILineRenderer.h"
#include "platform/ui/UiFixture.h"
#include "uigraphics/HollowCircleMask.h"
#include "uigraphics/HollowOutMask.h"
#include "uigraphics/ImageBlink.h"
#include "uigraphics/UIButton.h"
#include "uigraphics/UILineControl.h"

using namespace platform;

namespace {
class ScriptAccessTest : public uitest::UiFixture {
 protected:
  lua::LuaEnv env;
};
}  // namespace

TEST_F(ScriptAccessTest, ExportedGraphicsAreAddableByNameAndReachTheirMembers) {
  auto go = Place("line", {540, 960}, {100, 100});
  go->AddComponent<UILineRenderer>();
  auto target = Place("t", {600, 1000}, {100, 40});
  env.SetGlobal("go", go);
  env.SetGlobal("target", Rect(target));
  EXPECT_EQ(quortest::FirstText(env, R"(
    local c = go:AddComponent("UILineControl")
    c:AddTargets({target, target})
    c:RemoveTarget(target)
    c.useAnchoredPosition = true
    c:SetResolution(3)
    return tostring(c.Count) .. " " .. tostring(c:GetResolution()) .. " " .. tostring(c.LineRenderer ~= nil))"),
            "1 3.0 true");

  EXPECT_EQ(quortest::FirstText(env, R"(
    local m = go:AddComponent("Quor.HollowCircleMask")
    m.Target = target
    m.Radius = 4
    m.TriangleNum = 5000
    m.realtimeRefresh = true
    m.ShowHollowOut = false
    return tostring(m.Target == target) .. " " .. m.Radius .. " " .. m.TriangleNum)"),
            "true 4.0 5000");

  auto holder = Place("holder", {540, 960}, {1080, 1920});
  env.SetGlobal("holder", holder);
  EXPECT_EQ(quortest::FirstText(env, R"(
    local m = holder:AddComponent("Quor.HollowOutMask")
    m:SetTarget(target)
    local o = m.PosOffset
    return tostring(m.Target == target) .. " " .. o.x .. " " .. o.y)"),
            "true 20.0 20.0");
  auto mask = holder->GetComponent<Quor::HollowOutMask>();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->_targetMax, Vector3(110, 60, 0));  // measured at once
}

TEST_F(ScriptAccessTest, ButtonEventsAndBlinkFromScripts) {
  auto img = PlaceImage("b", {300, 300}, {100, 100});
  env.SetGlobal("go", img->gameObject());
  EXPECT_EQ(quortest::FirstText(env, R"(
    local b = go:AddComponent("UIButton")
    seen = {}
    b.onInteractableChanged:AddListener(function(v) seen[#seen + 1] = tostring(v) end)
    b.targetGraphics = {go:GetComponent("Engine.UI.Image")}
    b.interactable = false
    b.interactable = true
    local blink = go:AddComponent("ImageBlink")
    blink.blinkTime = 0.25
    blink:Blink()
    return table.concat(seen, ",") .. " " .. #b.targetGraphics .. " " .. blink.blinkTime)"),
            "false,true 1 0.25");
  auto button = img->gameObject()->GetComponent<UIButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->onInteractableChanged().Invocations(), 2u);
  EXPECT_TRUE(img->gameObject()->GetComponent<ImageBlink>()->IsBlinking());
}
