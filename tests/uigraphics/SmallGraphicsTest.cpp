#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiFixture.h"
#include "uigraphics/ClampedContentSizeFitter.h"
#include "uigraphics/ImageBlink.h"
#include "uigraphics/ImageOutline.h"
#include "uigraphics/RawImageGradient.h"
#include "uigraphics/UIButton.h"
#include "uigraphics/UIFlowingLight.h"
#include "uigraphics/UISafeAreaRect.h"

using namespace platform;

namespace {

class SmallGraphicsTest : public uitest::UiFixture {
 protected:
  ~SmallGraphicsTest() override {
    Time::SetTimeScale(1);
    Shader::UninstallAll();
  }
  // Frames of real time; game time moves by them times the time scale.
  void Real(float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Tick(seconds);
  }
};

// Exposes the transition hook to reach a state the enum does not name.
class ProbeButton : public UIButton {
  QUOR_OBJECT(ProbeButton, "Test.ProbeButton", UIButton)
 public:
  void Transition(int state) { DoStateTransition(static_cast<SelectionState>(state), true); }
};

}  // namespace

TEST_F(SmallGraphicsTest, GradientTurnsOnRealTimeAndWrapsToMinus180) {
  Shader::Install(RawImageGradient::kShaderName);
  auto go = Place("grad", {540, 960}, {100, 100});
  auto raw = go->AddComponent<RawImage>();
  auto grad = go->AddComponent<RawImageGradient>();
  runtime.Tick(0.016f);  // Start makes the material
  ASSERT_NE(grad->_material, nullptr);
  EXPECT_EQ(raw->material(), grad->_material);
  EXPECT_EQ(grad->_material->GetColor("_Color270"), (Color{1, 0.92156863f, 0.015686275f, 1}));
  grad->SetColor90({0.5f, 0.5f, 0.5f, 1});
  EXPECT_EQ(grad->_material->GetColor("_Color90"), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(raw->MaterialDirty());

  grad->_material->SetFloat("_GradientAngle", 0);
  Time::SetTimeScale(0);
  Real(0.25f, 4);  // 72 degrees a second, paused or not
  EXPECT_NEAR(grad->_material->GetFloat("_GradientAngle"), 72, 1e-3);
  grad->_material->SetFloat("_GradientAngle", 179.9f);
  grad->Turn(0.01f);  // +0.72 passes 180
  EXPECT_FLOAT_EQ(grad->_material->GetFloat("_GradientAngle"), -180);
}

TEST_F(SmallGraphicsTest, GradientWithoutItsShaderMakesNoMaterial) {
  auto go = Place("grad", {540, 960}, {100, 100});
  auto raw = go->AddComponent<RawImage>();
  auto grad = go->AddComponent<RawImageGradient>();
  LogCapture log;
  runtime.Tick(0.016f);
  EXPECT_TRUE(log.Contains(LogType::Error, "Custom/UI/Image/FourColorAngleGradient"));
  EXPECT_EQ(grad->_material, nullptr);
  EXPECT_EQ(raw->material(), nullptr);
  grad->SetColor0({0, 0, 0, 1});  // refresh and angle steps do nothing
  runtime.Tick(0.016f);
}

TEST_F(SmallGraphicsTest, FlowingLightFrameRunsTheTextureAroundTheBorder) {
  auto light = Place("light", {540, 960}, {200, 100})->AddComponent<UIFlowingLight>();
  light->RebuildImmediate();
  EXPECT_TRUE(light->Vertices().empty());  // no texture, nothing drawn

  light->SetTexture(std::make_shared<Texture>("strip", 64, 4));
  light->RebuildImmediate();
  const auto& v = light->Vertices();
  ASSERT_EQ(v.size(), 10u);
  EXPECT_EQ(light->Indices().size(), 24u);
  // a = 90, c = 40, m = 130: top, right, bottom, left take 9, 4, 9, 4 of 26.
  const float top = v[2].uv0.x - v[1].uv0.x, right = v[3].uv0.x - v[2].uv0.x;
  const float bottom = v[0].uv0.x - v[3].uv0.x, left = v[9].uv0.x - v[0].uv0.x;
  EXPECT_NEAR(top, 9.f / 26, 1e-6);
  EXPECT_NEAR(right, 4.f / 26, 1e-6);
  EXPECT_NEAR(bottom, 9.f / 26, 1e-6);
  EXPECT_NEAR(left, 4.f / 26, 1e-6);
  EXPECT_EQ(v[4].position, Vector3(-90, -40, 0));
  EXPECT_FLOAT_EQ(v[4].uv0.y, 0);
  EXPECT_FLOAT_EQ(v[0].uv0.y, 1);

  light->SetUVRect({-0.95f, 0, 1, 1});
  light->Scroll(0.5f);  // −0.95 − 0.15 wraps
  EXPECT_NEAR(light->uvRect().x, -0.1f, 1e-6);
  Time::SetTimeScale(0);
  Real(1);
  EXPECT_NEAR(light->uvRect().x, -0.1f, 1e-6);  // game time: frozen while paused
}

TEST_F(SmallGraphicsTest, UIButtonTintsEveryGraphicAndReportsInteractableChanges) {
  auto img = PlaceImage("b", {300, 300}, {100, 100});
  auto extra = PlaceImage("extra", {300, 300}, {10, 10}, img->gameObject());
  auto button = img->gameObject()->AddComponent<UIButton>();
  std::vector<bool> changes;
  button->onInteractableChanged().AddListener([&](bool v) { changes.push_back(v); });
  button->targetGraphics = {extra, nullptr};

  events->PointerMove({300, 300});  // no target graphic yet: nothing tinted
  EXPECT_TRUE(extra->CrossFades().empty());
  button->SetTargetGraphic(img);
  events->PointerDown({300, 300});  // highlighted → pressed: no event
  EXPECT_TRUE(changes.empty());
  ASSERT_FALSE(extra->CrossFades().empty());
  EXPECT_EQ(extra->CrossFades().back().target, img->CrossFades().back().target);
  EXPECT_FLOAT_EQ(extra->CrossFades().back().duration, button->colors().fadeDuration);
  events->PointerUp({300, 300});

  button->SetInteractable(false);
  button->SetInteractable(true);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(button->selectionState, Selectable::SelectionState::Selected);

  auto probe = PlaceImage("p", {700, 700}, {10, 10})->gameObject()->AddComponent<ProbeButton>();
  probe->SetTargetGraphic(probe->gameObject()->GetComponent<Image>());
  probe->Transition(9);
  EXPECT_EQ(probe->targetGraphic()->CrossFades().back().target, (Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(probe->targetGraphic()->CrossFades().back().duration, 0);
}

TEST_F(SmallGraphicsTest, BlinkIgnoresASecondCallWhileRunningAlsoWhenPaused) {
  auto img = PlaceImage("img", {540, 960}, {10, 10});
  img->SetColor({0.2f, 0.2f, 0.2f, 1});
  auto blink = img->gameObject()->AddComponent<ImageBlink>();
  EXPECT_EQ(blink->_defColor, (Color{0.2f, 0.2f, 0.2f, 1}));
  blink->blinkColor = {1, 0, 0, 1};
  // Another tween of the image is completed by the blink.
  float other = 0;
  auto foreign = Tweens::To<float>([&] { return other; }, [&](const float& v) { other = v; }, 5.f, 10.f);
  foreign->SetTarget(img);

  Time::SetTimeScale(0);
  blink->Blink();
  EXPECT_FLOAT_EQ(other, 5);
  auto first = blink->_tweener;
  ASSERT_NE(first, nullptr);
  Real(0.25f, 2);  // half way through the first leg
  EXPECT_NEAR(img->color().r, 1.f, 1e-4);
  blink->Blink();
  EXPECT_EQ(blink->_tweener, first);  // ignored
  Real(0.25f, 2);
  EXPECT_NEAR(img->color().r, 0.2f, 1e-4);  // back after the yoyo leg
  EXPECT_EQ(blink->_tweener, nullptr);       // 2 × 0.5 s: over
  blink->Blink();
  EXPECT_NE(blink->_tweener, nullptr);
  DestroyImmediate(img->gameObject());
  EXPECT_EQ(blink->_tweener, nullptr);
}

TEST_F(SmallGraphicsTest, SafeAreaAnchorsFollowTheScreenOnlyWhenItChanges) {
  DeviceProfile p = DeviceProfile::Current();
  p.screen.width = 1000;
  p.screen.height = 2000;
  p.screen.safeArea = {0, 100, 1000, 1800};
  ScopedDeviceProfile device(p);
  auto rt = Rect(Place("safe", {540, 960}, {10, 10}));
  auto safe = rt->gameObject()->AddComponent<UISafeAreaRect>();
  EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));  // the stored empty area until the first frame
  EXPECT_EQ(rt->anchorMax(), Vector2(0, 0));
  runtime.Tick(0.016f);
  EXPECT_EQ(rt->anchorMin(), Vector2(0, 0.05f));
  EXPECT_EQ(rt->anchorMax(), Vector2(1, 0.95f));
  rt->SetAnchorMin({0.3f, 0.3f});
  runtime.Tick(0.016f);
  EXPECT_EQ(rt->anchorMin(), Vector2(0.3f, 0.3f));  // unchanged area: not applied again
  device->screen.safeArea = {0, 0, 500, 2000};
  runtime.Tick(0.016f);
  EXPECT_EQ(rt->anchorMax(), Vector2(0.5f, 1));
  EXPECT_EQ(safe->_screenSafeArea, (platform::Rect{0, 0, 500, 2000}));
}

TEST_F(SmallGraphicsTest, OutlineAlphaPulsesOnRealTime) {
  auto outline = Place("img", {540, 960}, {10, 10})->AddComponent<ImageOutline>();
  auto shader = Shader::Install("Custom/UI/Image/Outline");
  outline->outlineMat = Material::Create(shader);
  outline->outlineMat->SetColor("_OutlineColor", {1, 0.5f, 0, 0});
  outline->SetOpenOutline(true);
  outline->SetOutlineBlink(true);
  runtime.Tick(0.016f);  // the canvas pass computes the rendering material
  ASSERT_EQ(outline->_cModifiedMat, outline->outlineMat);
  EXPECT_FLOAT_EQ(outline->outlineMat->GetFloat("_OutlineWidth"), 5);
  outline->SetOutlineWidth(2);
  EXPECT_FLOAT_EQ(outline->outlineMat->GetFloat("_OutlineWidth"), 2);

  outline->SetOutlineBlinkAlpha(0);
  Time::SetTimeScale(0);
  std::vector<float> alphas;
  for (int i = 0; i < 4; ++i) {
    Real(0.5f);
    alphas.push_back(outline->outlineMat->GetColor("_OutlineColor").a);
  }
  EXPECT_NEAR(alphas[0], 0.5f, 1e-4);
  EXPECT_NEAR(alphas[1], 1, 1e-4);
  EXPECT_NEAR(alphas[2], 0.5f, 1e-4);
  EXPECT_NEAR(alphas[3], 0, 1e-4);
  EXPECT_FLOAT_EQ(outline->outlineMat->GetColor("_OutlineColor").r, 1);  // colour kept, alpha replaced

  outline->SetOpenOutline(false);  // off: default material, no blink once it renders without
  EXPECT_EQ(outline->material(), nullptr);
  Real(0.1f);
  float alpha = outline->outlineMat->GetColor("_OutlineColor").a;
  Real(0.1f, 3);
  EXPECT_FLOAT_EQ(outline->outlineMat->GetColor("_OutlineColor").a, alpha);
}

TEST_F(SmallGraphicsTest, ClampedFitterStopsAtItsMaximum) {
  auto go = Place("fit", {540, 960}, {10, 10});
  auto element = go->AddComponent<LayoutElement>();
  element->SetPreferredWidth(500);
  auto fitter = go->AddComponent<ClampedContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  struct Case {
    float max, width;
  };
  for (const auto& c : {Case{300, 300}, Case{-1, 500}, Case{0, 0}, Case{800, 500}}) {
    fitter->SetMaxWidth(c.max);
    EXPECT_FLOAT_EQ(Rect(go)->rect().width, c.width) << c.max;
  }
  EXPECT_FLOAT_EQ(Rect(go)->rect().height, 10);  // unconstrained axis: not driven
  ASSERT_EQ(fitter->tracker().Entries().size(), 1u);
  fitter->SetEnabled(false);
  EXPECT_TRUE(fitter->tracker().Entries().empty());
}
