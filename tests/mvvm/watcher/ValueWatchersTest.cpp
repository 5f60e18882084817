// Value watchers as a Lua view pushes values to them: visibility, children,
// controls, colours, sprites and particles, the UI graphics widgets, slider
// maxima and scroll axes.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ValueWatcherFixture.h"
#include "mvvm/watcher/ChildWatchers.h"
#include "mvvm/watcher/ColorWatchers.h"
#include "mvvm/watcher/ControlWatchers.h"
#include "mvvm/watcher/DropdownOptionsWatcher.h"
#include "mvvm/watcher/SliderScrollWatchers.h"
#include "mvvm/watcher/SpriteParticleWatchers.h"
#include "mvvm/watcher/VisibilityWatchers.h"
#include "mvvm/watcher/WidgetWatchers.h"
#include "platform/RuntimeAnimatorController.h"
#include "platform/SceneDocument.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "platform/ui/RichMeshText.h"

namespace valuetest {

// A label refreshed by a template-authored listener.
class MaxLabel : public platform::MonoBehaviour {
  QUOR_OBJECT(valuetest::MaxLabel, "Test.Value.MaxLabel", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<MaxLabel>& b) { b.Message("Refresh", &MaxLabel::Refresh); }
  void Refresh() { ++refreshes; }
  int refreshes = 0;
};

}  // namespace valuetest

namespace {

using namespace Oskrel::MVVM::Watcher;
using platform::Color;
using platform::GameObject;

class ValueWatchersTest : public valuetest::ValueWatcherFixture {
 protected:
  static std::string Shown(const std::shared_ptr<GameObject>& parent) {
    std::string s;
    auto t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i) {
      auto c = t->GetChild(i)->gameObject();
      if (c->activeSelf()) s += (s.empty() ? "" : ",") + c->Name();
    }
    return s;
  }
  static std::string Rgba(Color c) {
    auto b = [](float v) { return std::to_string(static_cast<int>(v * 255 + 0.5f)); };
    return b(c.r) + "," + b(c.g) + "," + b(c.b) + "," + b(c.a);
  }
};

TEST_F(ValueWatchersTest, VisibilityKindsShowHideAndEnable) {
  auto panel = Ui("Panel");
  auto own = panel->AddComponent<ObjectActiveWatcher>();
  auto tab = Ui("Tab");
  auto other = Ui("Other");
  auto inv = tab->AddComponent<InvertedActiveWatcher>();
  inv->InvertObject = other;
  auto a = Ui("A"), b = Ui("B");
  auto multi = Ui("Group")->AddComponent<MultipleActiveWatcher>();
  multi->Objects = {a, b};
  auto image = Ui("Icon")->AddComponent<platform::Image>();
  auto enabler = Ui("Switch")->AddComponent<BehaviourEnableWatcher>();
  enabler->Target = image;
  Global("own", own);
  Global("inv", inv);
  Global("multi", multi);
  Global("enabler", enabler);

  Run("own:OnValueChanged(false) inv:OnValueChanged(false) multi:OnValueChanged(false) enabler:OnValueChanged(false)");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(tab->activeSelf());
  EXPECT_TRUE(other->activeSelf());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(image->enabled());
  Run("own:OnValueChanged(true) inv:OnValueChanged(true) multi:OnValueChanged(true) enabler:OnValueChanged(true)");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(tab->activeSelf());
  EXPECT_FALSE(other->activeSelf());
  EXPECT_TRUE(a->activeSelf() && b->activeSelf());
  EXPECT_TRUE(image->enabled());

  // Bool-only kinds refuse anything else and change nothing.
  for (const char* v : {"nil", "1", "'true'", "{}"}) {
    std::string err = ErrorOf(std::string("own:OnValueChanged(") + v + ")");
    EXPECT_NE(err.find("invalid arguments to Oskrel.MVVM.Watcher.ObjectActiveWatcher.OnValueChanged!"),
              std::string::npos)
        << v << ": " << err;
    EXPECT_TRUE(panel->activeSelf()) << v;
  }
  // A missing object is the engine's null reference, before anything changed.
  inv->InvertObject = nullptr;
  EXPECT_NE(ErrorOf("inv:OnValueChanged(false)").find("NullReferenceException"), std::string::npos);
  EXPECT_TRUE(tab->activeSelf());
  enabler->Target = nullptr;
  EXPECT_NE(ErrorOf("enabler:OnValueChanged(false)").find("NullReferenceException"), std::string::npos);
}

TEST_F(ValueWatchersTest, ChildrenShownByNameOrList) {
  auto group = Ui("Tabs");
  for (const char* n : {"Home", "Shop", "home", "Bag"}) Ui(n, group);
  auto one = group->AddComponent<ChildActiveWatcher>();
  auto tabs = Ui("Tabs2");
  for (const char* n : {"Home", "Shop", "Bag"}) Ui(n, tabs);
  auto many = tabs->AddComponent<ChildGroupActiveWatcher>();
  Global("one", one);
  Global("many", many);
  struct Case {
    const char* push;
    std::shared_ptr<GameObject> parent;
    const char* shown;
  } cases[] = {
      {"one:OnValueChanged('Home')", group, "Home"},  // ordinal: "home" stays hidden
      {"one:OnValueChanged('Bag')", group, "Bag"},
      {"one:OnValueChanged('None')", group, ""},
      {"one:OnValueChanged('Bag') one:OnValueChanged(nil)", group, ""},
      {"many:OnValueChanged('Shop')", tabs, "Shop"},
      {"many:OnValueChanged({'Bag', 'Home', 'Bag'})", tabs, "Home,Bag"},
      {"many:OnValueChanged({'Shop', nil, 'Bag'})", tabs, "Shop"},  // read to the first nil
      {"many:OnValueChanged({})", tabs, ""},
      {"many:OnValueChanged('Home') many:OnValueChanged(nil)", tabs, ""},
  };
  for (const auto& c : cases) {
    Run(c.push);
    EXPECT_EQ(Shown(c.parent), c.shown) << c.push;
  }
}

TEST_F(ValueWatchersTest, ChildCountClonesChildZeroAndOnlyHides) {
  auto list = Ui("List");
  auto a = Ui("A", list);
  Ui("B", list);
  auto count = list->AddComponent<ChildCountWatcher>();
  Global("count", count);
  a->SetActive(false);  // the copies come from child 0 once it is shown again
  Run("count:OnValueChanged(4)");
  ASSERT_EQ(list->transform()->childCount(), 4);
  EXPECT_EQ(Shown(list), "A,B,A(Clone),A(Clone)");
  Run("count:OnValueChanged(1)");
  EXPECT_EQ(Shown(list), "A");
  EXPECT_EQ(list->transform()->childCount(), 4);  // copies are kept
  Run("count:OnValueChanged(3)");
  EXPECT_EQ(Shown(list), "A,B,A(Clone)");
  EXPECT_EQ(list->transform()->childCount(), 4);
  for (const char* n : {"0", "-2"}) {
    Run(std::string("count:OnValueChanged(") + n + ")");
    EXPECT_EQ(Shown(list), "") << n;
  }
  auto empty = Ui("Empty")->AddComponent<ChildCountWatcher>();
  Global("empty", empty);
  Run("empty:OnValueChanged(3)");
  EXPECT_EQ(empty->transform()->childCount(), 0);
}

TEST_F(ValueWatchersTest, AnimatorPlaysTheStateOnItsFirstLayerOrStops) {
  auto controller = std::make_shared<platform::RuntimeAnimatorController>("hero");
  auto clip = std::make_shared<platform::AnimationClip>("clip");
  controller->SetLayers({{"Base", {{"Idle", clip}, {"Run", clip}}}, {"Upper", {{"Wave", clip}, {"Run", clip}}}});
  auto go = Ui("Hero");
  auto animator = go->AddComponent<platform::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  auto w = go->AddComponent<AnimatorPlayWatcher>();
  w->SetTarget(animator);
  Global("w", w);

  animator->SetEnabled(false);
  Run("w:OnValueChanged('Wave')");
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "Wave");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
  Run("w:OnValueChanged('Run')");  // on the first layer that has it
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Run");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "Wave");

  for (const char* off : {"''", "nil"}) {
    animator->SetEnabled(true);
    Run(std::string("w:OnValueChanged(") + off + ")");
    EXPECT_FALSE(animator->enabled()) << off;
  }
  log.Clear();
  Run("w:OnValueChanged('Jump')");
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Run");
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "AnimatorPlayWatcher Hero has no state Jump"));
}

TEST_F(ValueWatchersTest, RaycastInteractableAndMaterialFlags) {
  auto go = Ui("Button");
  auto image = go->AddComponent<platform::Image>();
  auto selectable = go->AddComponent<platform::Selectable>();
  auto graphic = go->AddComponent<GraphicWatcher>();
  graphic->SetTarget(image);
  auto inter = go->AddComponent<InteractableWatcher>();
  inter->SetTarget(selectable);
  auto mat = go->AddComponent<MaterialWatcher>();
  mat->SetTarget(image);
  auto grey = std::make_shared<platform::Material>(nullptr);
  auto plain = std::make_shared<platform::Material>(nullptr);
  Global("graphic", graphic);
  Global("inter", inter);
  Global("mat", mat);
  Global("grey", grey);
  Global("plain", plain);

  Run("mat.material = grey mat.oriMaterial = plain");
  EXPECT_EQ(mat->material, grey);
  Run("graphic:OnValueChanged(false) inter:OnValueChanged(false) mat:OnValueChanged(true)");
  EXPECT_FALSE(image->raycastTarget());
  EXPECT_FALSE(selectable->interactable());
  EXPECT_EQ(image->material(), grey);
  Run("graphic:OnValueChanged(true) inter:OnValueChanged(true) mat:OnValueChanged(false)");
  EXPECT_TRUE(image->raycastTarget());
  EXPECT_TRUE(selectable->interactable());
  EXPECT_EQ(image->material(), plain);
  Run("mat.oriMaterial = nil mat:OnValueChanged(false)");  // none: the default material
  EXPECT_EQ(image->material(), nullptr);
}

TEST_F(ValueWatchersTest, HtmlColourTexts) {
  auto go = Ui("Swatch");
  auto image = go->AddComponent<platform::Image>();
  auto iw = go->AddComponent<ImageColorWatcher>();
  iw->SetTarget(image);
  auto label = Ui("Label");
  auto text = label->AddComponent<platform::Text>();
  auto tw = label->AddComponent<TextColorWatcher>();
  tw->SetTarget(text);
  Global("iw", iw);
  Global("tw", tw);
  struct Case {
    const char* value;
    const char* rgba;  // nullptr: ignored, the colour stays
  } cases[] = {
      {"'#f00'", "255,0,0,255"},
      {"'#00ff00'", "0,255,0,255"},
      {"'#0000FF80'", "0,0,255,128"},
      {"'#f008'", "255,0,0,136"},
      {"'red'", "255,0,0,255"},
      {"'Navy'", "0,0,128,255"},
      {"'nope'", nullptr},
      {"'#ff00'", "255,255,0,0"},
      {"'#12345'", nullptr},
      {"'#ggg'", nullptr},
      {"''", nullptr},
      {"'   '", nullptr},
      {"{r = 1, g = 0.5, b = 0}", "255,128,0,255"},
      {"{r = 0, g = 0, b = 1, a = 0.5}", "0,0,255,128"},
      {"CS.Engine.Color(0, 0, 1, 0.25)", "0,0,255,64"},
  };
  for (const auto& c : cases) {
    image->SetColor(Color{0.2f, 0.2f, 0.2f, 1});
    text->SetColor(Color{0.2f, 0.2f, 0.2f, 1});
    Run(std::string("iw:OnValueChanged(") + c.value + ") tw:OnValueChanged(" + c.value + ")");
    std::string want = c.rgba ? c.rgba : "51,51,51,255";
    EXPECT_EQ(Rgba(image->color()), want) << c.value;
    EXPECT_EQ(Rgba(text->color()), want) << c.value;
  }
  text->SetColor(Color{0.2f, 0.2f, 0.2f, 1});
  Run("tw:OnValueChanged(nil)");  // a null text is ignored too
  EXPECT_EQ(Rgba(text->color()), "51,51,51,255");
  for (const char* bad : {"true", "12", "{1, 2, 3}", "{r = 1, g = 0}", "{r = 'x', g = 0, b = 0}",
                          "{r = 1, g = 0, b = 0, a = 'half'}"}) {
    EXPECT_NE(ErrorOf(std::string("iw:OnValueChanged(") + bad + ")")
                  .find("invalid arguments to Oskrel.MVVM.Watcher.ImageColorWatcher.OnValueChanged!"),
              std::string::npos)
        << bad;
  }
}

TEST_F(ValueWatchersTest, TextColourFailuresAreLoggedWithNameAndPath) {
  auto root = Ui("Hud");
  auto label = Ui("Gold", root);
  label->AddComponent<platform::Text>();
  auto tw = label->AddComponent<TextColorWatcher>();  // its Target never set
  Global("tw", tw);
  log.Clear();
  Run("tw:OnValueChanged('#fff')");  // caught, not raised
  auto errors = log.Texts(platform::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("name:Gold, path:Hud/Gold, value:#fff, error:NullReferenceException", 0), 0u)
      << errors[0];
  // The colour overload raises the null reference to the script.
  EXPECT_NE(ErrorOf("tw:OnValueChanged({r = 1, g = 1, b = 1})").find("NullReferenceException"), std::string::npos);
}

TEST_F(ValueWatchersTest, FillSpriteKeysAndParticles) {
  auto go = Ui("Bar");
  auto image = go->AddComponent<platform::Image>();
  auto fill = go->AddComponent<ImageFillAmountWatcher>();
  fill->SetTarget(image);
  auto loader = go->AddComponent<Oskrel::ImageSpriteLoader>();
  auto sprite = go->AddComponent<ImageSpriteWatcher>();
  sprite->SetTarget(loader);
  auto fx = Ui("Sparks");
  auto emitter = fx->AddComponent<platform::UIParticleEmitter>();
  emitter->duration = 2;
  auto ploader = fx->AddComponent<Oskrel::UIParticleSpriteLoader>();
  auto psprite = fx->AddComponent<UIParticleSpriteWatcher>();
  psprite->SetTarget(ploader);
  auto count = fx->AddComponent<UIParticleCountWatcher>();
  count->SetTarget(emitter);
  auto target = fx->AddComponent<UIParticleTargetWatcher>();
  target->SetTarget(emitter);
  auto chest = Ui("Chest");
  Global("fill", fill);
  Global("sprite", sprite);
  Global("psprite", psprite);
  Global("count", count);
  Global("target", target);
  Global("chest", chest->transform());

  Run("fill:OnValueChanged(0.25) sprite:OnValueChanged('Common$icon_gold') psprite:OnValueChanged('Fx$spark')");
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  EXPECT_EQ(loader->SpriteKey(), "Common$icon_gold");
  EXPECT_EQ(ploader->SpriteKey(), "Fx$spark");
  Run("count:OnValueChanged(30) target:OnValueChanged(chest)");
  EXPECT_FLOAT_EQ(emitter->emissionRate, 15);  // 30 particles over one 2 s duration
  EXPECT_EQ(emitter->attractorTarget(), chest->transform());
  Run("count:OnValueChanged(7.9) target:OnValueChanged(nil)");
  EXPECT_FLOAT_EQ(emitter->emissionRate, 3.5f);  // the integer 7
  EXPECT_EQ(emitter->attractorTarget(), nullptr);
}

TEST_F(ValueWatchersTest, WidgetWatchersTakeValuesListsAndNil) {
  auto go = Ui("Frame");
  auto outline = go->AddComponent<ImageOutline>();
  auto ow = go->AddComponent<ImageOutlineValueWatcher>();
  ow->SetTarget(outline);
  auto lineObj = Ui("Line");
  auto line = lineObj->AddComponent<XLine::UILineDraw>();
  auto lw = lineObj->AddComponent<UILineDrawValueWatcher>();
  lw->SetTarget(line);
  auto p1 = Ui("P1"), p2 = Ui("P2"), p3 = Ui("P3");
  Global("ow", ow);
  Global("lw", lw);
  Global("p1", p1->transform());
  Global("p2", p2->transform());
  Global("p3", p3->transform());
  auto state = [&] {
    return std::string(outline->OpenOutline() ? "open" : "shut") + (outline->OutlineBlink() ? "+blink" : "");
  };
  auto points = [&] {
    std::string s;
    for (const auto& t : line->targets) s += (s.empty() ? "" : ",") + (t ? t->Name() : std::string("null"));
    return s;
  };
  struct Case {
    const char* push;
    std::function<std::string()> read;
    const char* expected;
  } cases[] = {
      {"ow:OnValueChanged(true)", state, "open+blink"},  // the outline's own blink stays
      {"ow:OnValueChanged({true})", state, "open"},
      {"ow:OnValueChanged({true, true})", state, "open+blink"},
      {"ow:OnValueChanged(nil)", state, "open+blink"},
      {"ow:OnValueChanged({})", state, "shut"},
      {"ow:OnValueChanged({false, true})", state, "shut+blink"},
      {"ow:OnValueChanged(false)", state, "shut+blink"},
      {"lw:OnValueChanged(p1)", points, "P1"},
      {"lw:OnValueChanged(nil)", points, "P1"},
      {"lw:OnValueChanged({p2, p3})", points, "P1,P2,P3"},
      {"lw:OnValueChanged({})", points, ""},
      {"lw:OnValueChanged({p3, p1})", points, "P3,P1"},
  };
  for (const auto& c : cases) {
    Run(c.push);
    EXPECT_EQ(c.read(), c.expected) << c.push;
  }
}

TEST_F(ValueWatchersTest, MasksTextsAndNumbersReachTheirWidgets) {
  auto hole = Ui("Guide");
  auto circle = hole->AddComponent<Quor::HollowCircleMask>();
  auto cw = hole->AddComponent<HollowCircleMaskValueWatcher>();
  cw->SetTarget(circle);
  auto rectObj = Ui("Guide2");
  auto rect = rectObj->AddComponent<Quor::HollowOutMask>();
  auto rw = rectObj->AddComponent<HollowOutMaskValueWatcher>();
  rw->SetTarget(rect);
  auto labelObj = Ui("Rainbow");
  auto text = labelObj->AddComponent<platform::Text>();
  auto rainbow = labelObj->AddComponent<Quor::TextRainbow>();
  auto rainbowText = labelObj->AddComponent<TextRainbowWatcher>();
  rainbowText->SetTarget(rainbow);
  auto rainbowOpen = labelObj->AddComponent<TextRainbowOpenWatcher>();
  rainbowOpen->SetTarget(rainbow);
  auto counterObj = Ui("Counter");
  counterObj->AddComponent<platform::Text>();
  auto counter = counterObj->AddComponent<TextNumberScroll>();
  auto nw = counterObj->AddComponent<TextNumberScrollWatcher>();
  nw->SetTarget(counter);
  auto maskObj = Ui("Notice");
  auto marqueeObj = Ui("Marquee", maskObj);
  marqueeObj->AddComponent<platform::RichMeshText>();
  auto marquee = marqueeObj->AddComponent<RichTextScroll>();
  marquee->Reset();  // as authored: the renderer beside it, masked by its parent
  auto mw = marqueeObj->AddComponent<RichTextScrollTextWatcher>();
  mw->SetTarget(marquee);
  auto button = Ui("Button");
  Global("cw", cw);
  Global("rw", rw);
  Global("rt", rainbowText);
  Global("ro", rainbowOpen);
  Global("nw", nw);
  Global("mw", mw);
  Global("button", std::dynamic_pointer_cast<platform::RectTransform>(button->transform()));

  Run("cw:OnValueChanged(button) rw:OnValueChanged(button)");
  EXPECT_EQ(circle->Target(), button->transform());
  EXPECT_EQ(rect->Target(), button->transform());
  Run("cw:OnValueChanged(nil) rw:OnValueChanged(nil)");
  EXPECT_EQ(circle->Target(), nullptr);
  EXPECT_EQ(rect->Target(), nullptr);

  Run("rt:OnValueChanged(1234567)");
  EXPECT_EQ(text->text(), "1,234,567");
  Run("rt:OnValueChanged(-1000.7)");  // the integer overload, truncated
  EXPECT_EQ(text->text(), "-1,000");
  Run("rt:OnValueChanged('Lucky')");
  EXPECT_EQ(text->text(), "Lucky");
  Run("ro:OnValueChanged(true)");
  EXPECT_TRUE(rainbow->OpenRainbow());
  Run("ro:OnValueChanged(false)");
  EXPECT_FALSE(rainbow->OpenRainbow());

  Run("nw:OnValueChanged(2^40)");  // 64-bit numbers reach the counter whole
  ASSERT_TRUE(counter->targetNumber().has_value());
  EXPECT_EQ(*counter->targetNumber(), int64_t{1} << 40);

  Run("mw:OnValueChanged('Server maintenance at 10:00')");
  EXPECT_EQ(marquee->Text(), "Server maintenance at 10:00");
  Run("mw:OnValueChanged('Second notice')");  // queued behind the first
  EXPECT_EQ(marquee->Text(), "Server maintenance at 10:00");
  EXPECT_EQ(marquee->QueuedCount(), 1u);
}

TEST_F(ValueWatchersTest, ScrollAxesByNumber) {
  auto go = Ui("Scroll");
  auto scroll = go->AddComponent<platform::ScrollRect>();
  auto w = go->AddComponent<ScrollRectAxisWatcher>();
  w->SetTarget(scroll);
  Global("w", w);
  struct Case {
    const char* value;
    bool horizontal, vertical;
  } cases[] = {{"0", false, false}, {"1", true, false}, {"3", true, true}, {"2", false, true},
               {"7", false, true},  {"-1", false, true}, {"4", false, true}};
  for (const auto& c : cases) {
    Run(std::string("w:OnValueChanged(") + c.value + ")");
    EXPECT_EQ(scroll->horizontal, c.horizontal) << c.value;
    EXPECT_EQ(scroll->vertical, c.vertical) << c.value;
  }
}

TEST_F(ValueWatchersTest, SliderMaximumReclampsThenRaisesTheWatcherEvent) {
  auto go = Ui("Exp");
  auto slider = go->AddComponent<platform::Slider>();
  slider->SetMaxValue(100);
  slider->SetValue(80);
  auto w = go->AddComponent<SliderMaxValueWatcher>();
  w->SetTarget(slider);
  Global("w", w);
  std::vector<std::string> order;
  slider->onValueChanged().AddListener([&](float v) { order.push_back("slider " + std::to_string(int(v))); });
  w->onValueChanged->AddListener([&] { order.push_back("watcher"); });
  Run("calls = 0 w.onValueChanged:AddListener(function() calls = calls + 1 end) w:OnValueChanged(50)");
  EXPECT_FLOAT_EQ(slider->maxValue(), 50);
  EXPECT_FLOAT_EQ(slider->value(), 50);
  EXPECT_EQ(order, (std::vector<std::string>{"slider 50", "watcher"}));
  EXPECT_EQ(Eval("return calls"), "1");
  order.clear();
  Run("w:OnValueChanged(200)");  // the value did not move: only the watcher's event
  EXPECT_FLOAT_EQ(slider->maxValue(), 200);
  EXPECT_EQ(order, (std::vector<std::string>{"watcher"}));
}

TEST_F(ValueWatchersTest, AuthoredListenersOfTheMaximumEventFollowClones) {
  platform::ComponentRegistry::Instance().Ensure<valuetest::MaxLabel>();
  auto doc = nlohmann::json::parse(R"({"name": "Exp", "children": [{"name": "Label", "components": [
        {"type": "Test.Value.MaxLabel"}]}],
      "components": [{"type": "Engine.UI.Slider"},
        {"type": "Oskrel.MVVM.Watcher.SliderMaxValueWatcher", "fields": {
          "Target": {"ref": "Exp", "component": "Engine.UI.Slider"},
          "onValueChangedCalls": [{"Target": {"ref": "Exp/Label", "component": "Test.Value.MaxLabel"},
                                   "MethodName": "Refresh"},
                                  {"Target": null, "MethodName": "Refresh"}]}}]})");
  auto bar = platform::SceneDocument::BuildObject(doc);
  ASSERT_TRUE(bar);
  auto copy = platform::Instantiate(bar);
  auto label = bar->transform()->Find("Label")->gameObject()->GetComponent<valuetest::MaxLabel>();
  auto copyLabel = copy->transform()->Find("Label")->gameObject()->GetComponent<valuetest::MaxLabel>();
  Global("w", copy->GetComponent<SliderMaxValueWatcher>());
  Run("w:OnValueChanged(10) w:OnValueChanged(20)");
  EXPECT_EQ(copyLabel->refreshes, 2);  // the copy's listener calls the copy's label
  EXPECT_EQ(label->refreshes, 0);
  EXPECT_FLOAT_EQ(copy->GetComponent<platform::Slider>()->maxValue(), 20);
}

TEST_F(ValueWatchersTest, DropdownOptionsReplacedSilently) {
  auto go = Ui("Server");
  auto dropdown = go->AddComponent<platform::Dropdown>();
  auto caption = Ui("Caption", go)->AddComponent<platform::Text>();
  dropdown->SetCaptionText(caption);
  dropdown->AddOptions(std::vector<std::string>{"Old 1", "Old 2"});
  dropdown->RefreshShownValue();
  auto w = go->AddComponent<DropdownOptionsWatcher>();
  w->SetTarget(dropdown);
  Global("w", w);
  auto texts = [&] {
    std::string s;
    for (const auto& o : dropdown->options()) s += (s.empty() ? "" : ",") + o.text;
    return s;
  };
  const size_t raised = dropdown->onValueChanged().Invocations();
  Run("w:OnValueChanged({'Asia', 'Europe', nil, 'Moon'})");
  EXPECT_EQ(texts(), "Asia,Europe");
  EXPECT_EQ(caption->text(), "Old 1");  // not refreshed
  Run("w:OnValueChanged({})");
  EXPECT_EQ(texts(), "");
  Run("w:OnValueChanged({'Asia'}) w:OnValueChanged(nil)");
  EXPECT_EQ(texts(), "");
  EXPECT_EQ(dropdown->onValueChanged().Invocations(), raised);  // nothing raised
  EXPECT_NE(ErrorOf("w:OnValueChanged('Asia')")
                .find("invalid arguments to Oskrel.MVVM.Watcher.DropdownOptionsWatcher.OnValueChanged!"),
            std::string::npos);
}

}  // namespace
