// The counting number as a Lua view pushes integers and the scripts' big
// numbers, with every text the label shows recorded at its real time.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/ScriptFixture.h"
#include "mvvm/watcher/NumberDanceWatcher.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace {

using Oskrel::MVVM::Watcher::NumberDanceWatcher;

// A big-number type as the scripts write one: arithmetic by metamethods,
// division by an integer truncating toward zero, and a ToString method.
constexpr const char* kBigType = R"(
Big = {}
Big.__index = Big
function Big.new(n) return setmetatable({ n = n }, Big) end
Big.__sub = function(a, b) return Big.new(a.n - b.n) end
Big.__add = function(a, b) return Big.new(a.n + b.n) end
Big.__div = function(a, k)
  local q = a.n / k
  return Big.new(q >= 0 and math.floor(q) or math.ceil(q))
end
Big.__le = function(a, b) return a.n <= b.n end
function Big:ToString() return 'B' .. self.n end
)";

struct Shown {
  double at;  // real seconds after the push
  std::string text;
};

class NumberDanceWatcherTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override {
    env->DoString(kBigType);
    Make();
  }

  void Make() {
    go = platform::GameObject::Create("Score");
    text = go->AddComponent<platform::Text>();
    w = go->AddComponent<NumberDanceWatcher>();
    env->SetGlobal("w", w);
  }

  // Runs `code`, then 10 ms frames for `seconds`; every change of the label
  // with the real time since the push.
  std::vector<Shown> Record(const std::string& code, double seconds) {
    std::vector<Shown> out;
    const double t0 = platform::Time::realtimeSinceStartup();
    std::string last = text->text();
    auto note = [&] {
      if (text->text() == last) return;
      last = text->text();
      out.push_back({platform::Time::realtimeSinceStartup() - t0, last});
    };
    env->DoString(code);
    note();
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) {
      rt.Tick(0.01f);
      note();
    }
    return out;
  }

  static std::vector<std::string> Texts(const std::vector<Shown>& shown) {
    std::vector<std::string> t;
    for (const auto& s : shown) t.push_back(s.text);
    return t;
  }

  std::shared_ptr<platform::GameObject> go;
  std::shared_ptr<platform::Text> text;
  std::shared_ptr<NumberDanceWatcher> w;
};

TEST_F(NumberDanceWatcherTest, IntegerCountsStepAtTheirRateAndLandOnTheTarget) {
  struct Case {
    const char* name;
    std::string settings;
    int from, to;
    std::vector<std::string> shown;
    double gap;  // real seconds between steps
  } cases[] = {
      {"small rise", "", 0, 5, {"1", "2", "3", "4", "5"}, 0.05},
      {"rise by hundreds", "", 0, 1005, {"100", "200", "300", "400", "500", "600", "700", "800", "900", "1,005"}, 0.05},
      {"fall", "", 100, 40, {"94", "88", "82", "76", "70", "64", "58", "52", "46", "40"}, 0.05},
      {"whole int range",
       "",
       INT_MIN,
       INT_MAX,
       {"-1,717,986,919", "-1,288,490,190", "-858,993,461", "-429,496,732", "-3", "429,496,726", "858,993,455",
        "1,288,490,184", "1,717,986,913", "2,147,483,647"},
       0.05},
      {"no steps set: one", "w.MaxFadeCount = 0", 0, 5, {"5"}, 0.05},
      {"negative steps: one", "w.MaxFadeCount = -4", 0, 5, {"5"}, 0.05},
      {"no rate set: one a second", "w.FPS = 0", 0, 3, {"1", "2", "3"}, 1.0},
      {"three steps at 4 a second", "w.MaxFadeCount = 3 w.FPS = 4", 0, 7, {"2", "4", "7"}, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make();
    env->DoString(c.settings);
    env->DoString("w:OnValueChanged(" + std::to_string(c.from) + ")");
    auto shown = Record("w:OnValueChanged(" + std::to_string(c.to) + ")", c.gap * (c.shown.size() + 2));
    EXPECT_EQ(Texts(shown), c.shown);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i].at, c.gap * i, 1e-4) << shown[i].text;
    EXPECT_EQ(w->RoutineCount(), 0);
    EXPECT_EQ(w->CurrentValue(), c.to);
    platform::DestroyImmediate(go);
  }
}

TEST_F(NumberDanceWatcherTest, APushMidCountRestartsFromTheShownValue) {
  env->DoString("w:OnValueChanged(0)");
  auto first = Record("w:OnValueChanged(1005)", 0.1);  // 100 at once, 200 and 300 after the waits
  ASSERT_EQ(Texts(first), (std::vector<std::string>{"100", "200", "300"}));
  auto back = Record("w:OnValueChanged(0)", 0.6);
  EXPECT_EQ(Texts(back), (std::vector<std::string>{"270", "240", "210", "180", "150", "120", "90", "60", "30", "0"}));
  EXPECT_NEAR(back.front().at, 0, 1e-9);
  // The same value again while shown: nothing runs.
  EXPECT_TRUE(Record("w:OnValueChanged(0)", 0.1).empty());
  EXPECT_EQ(w->RoutineCount(), 0);
}

TEST_F(NumberDanceWatcherTest, FirstValuesInactiveObjectsAndKindSwitchesShowAtOnce) {
  EXPECT_EQ(Texts(Record("w:OnValueChanged(1234)", 0.2)), std::vector<std::string>{"1,234"});
  go->SetActive(false);
  EXPECT_EQ(Texts(Record("w:OnValueChanged(50)", 0.2)), std::vector<std::string>{"50"});
  go->SetActive(true);
  EXPECT_EQ(Texts(Record("w:OnValueChanged(52)", 0.2)), (std::vector<std::string>{"51", "52"}));
  // A big number after integers is a first value of its kind, and back.
  EXPECT_EQ(Texts(Record("w:OnValueChanged(Big.new(900))", 0.2)), std::vector<std::string>{"B900"});
  EXPECT_EQ(Texts(Record("w:OnValueChanged(7)", 0.2)), std::vector<std::string>{"7"});
  // nil changes nothing; a value no overload takes is the view core's error.
  EXPECT_TRUE(Record("w:OnValueChanged(nil)", 0.1).empty());
  std::string err = Eval("local ok, e = pcall(function() w:OnValueChanged('x') end) return tostring(e)");
  EXPECT_NE(err.find("invalid arguments to Oskrel.MVVM.Watcher.NumberDanceWatcher.OnValueChanged!"), std::string::npos)
      << err;
  EXPECT_EQ(text->text(), "7");
}

TEST_F(NumberDanceWatcherTest, DisablingMidCountShowsTheTarget) {
  for (bool wholeObject : {false, true}) {
    SCOPED_TRACE(wholeObject ? "object deactivated" : "component disabled");
    Make();
    env->DoString("w:OnValueChanged(0)");
    ASSERT_EQ(Texts(Record("w:OnValueChanged(1005)", 0.05)), (std::vector<std::string>{"100", "200"}));
    if (wholeObject) go->SetActive(false);
    else w->SetEnabled(false);
    EXPECT_EQ(text->text(), "1,005");
    EXPECT_EQ(w->RoutineCount(), 0);
    Frames(5);
    EXPECT_EQ(text->text(), "1,005");
    platform::DestroyImmediate(go);
  }
  // The same for a big count.
  Make();
  env->DoString("w:OnValueChanged(Big.new(0))");
  ASSERT_EQ(Texts(Record("w:OnValueChanged(Big.new(100))", 0.05)), (std::vector<std::string>{"B10", "B20"}));
  w->SetEnabled(false);
  EXPECT_EQ(text->text(), "B100");
  EXPECT_EQ(w->RoutineCount(), 0);
}

TEST_F(NumberDanceWatcherTest, BigNumbersCountThroughTheLuaStepper) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    std::vector<std::string> shown;
  } cases[] = {
      {"rise", "Big.new(0)", "Big.new(50)", {"B5", "B10", "B15", "B20", "B25", "B30", "B35", "B40", "B45", "B50"}},
      {"fall", "Big.new(100)", "Big.new(40)", {"B94", "B88", "B82", "B76", "B70", "B64", "B58", "B52", "B46", "B40"}},
      {"truncated steps: the last lands on the target",
       "Big.new(0)",
       "Big.new(25)",
       {"B2", "B4", "B6", "B8", "B10", "B12", "B14", "B16", "B18", "B25"}},
      {"difference below the step count: a zero step ends it", "Big.new(0)", "Big.new(5)", {"B5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make();
    env->DoString(std::string("w:OnValueChanged(") + c.from + ")");
    auto shown = Record(std::string("w:OnValueChanged(") + c.to + ")", 0.8);
    EXPECT_EQ(Texts(shown), c.shown);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i].at, 0.05 * i, 1e-4) << shown[i].text;
    EXPECT_EQ(w->RoutineCount(), 0);
    platform::DestroyImmediate(go);
  }
  // An equal value still counts, and ends at its first step.
  Make();
  env->DoString("w:OnValueChanged(Big.new(7))");
  text->SetText("");
  auto same = Record("w:OnValueChanged(Big.new(7))", 0.2);
  EXPECT_EQ(Texts(same), std::vector<std::string>{"B7"});
  EXPECT_EQ(w->RoutineCount(), 0);
}

TEST_F(NumberDanceWatcherTest, ABigNumberWithoutToStringStopsTheCountWithALuaError) {
  env->DoString("w:OnValueChanged(Big.new(0))");
  env->DoString("Big.ToString = nil");
  EXPECT_TRUE(Record("w:OnValueChanged(Big.new(50))", 0.3).empty());
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "ToString")) << "the step's Lua error is reported";
  EXPECT_EQ(w->RoutineCount(), 0);
  EXPECT_EQ(text->text(), "B0");
  // Shown at once (a first value) it is a Lua error to the pushing script.
  Make();
  std::string err = Eval("local ok, e = pcall(function() w:OnValueChanged(Big.new(3)) end) return tostring(e)");
  EXPECT_NE(err.find("ToString"), std::string::npos) << err;
  // A value without the arithmetic fails in the stepper's first step.
  env->DoString("function Big:ToString() return 'B' .. self.n end w:OnValueChanged(Big.new(1))");
  log.Clear();
  EXPECT_TRUE(Record("w:OnValueChanged({})", 0.2).empty());
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "chunk")) << "the error names the stepper chunk";
  EXPECT_EQ(w->RoutineCount(), 0);
}

TEST_F(NumberDanceWatcherTest, ACountOutlivingItsEnvironmentEndsAndTheNextValueShowsAtOnce) {
  env->DoString("w:OnValueChanged(Big.new(0))");
  ASSERT_EQ(Texts(Record("w:OnValueChanged(Big.new(100))", 0.05)), (std::vector<std::string>{"B10", "B20"}));
  Launch();  // the old environment is disposed at the end of the next frame
  Frames(1);
  const std::string last = text->text();
  Frames(10);
  EXPECT_EQ(w->RoutineCount(), 0);
  EXPECT_EQ(text->text(), last);
  // In the new environment the held value is inert: the next one shows at once.
  env->DoString(kBigType);
  env->SetGlobal("w", w);
  EXPECT_EQ(Texts(Record("w:OnValueChanged(Big.new(60))", 0.3)), std::vector<std::string>{"B60"});
  EXPECT_EQ(Texts(Record("w:OnValueChanged(Big.new(80))", 0.1)), (std::vector<std::string>{"B62", "B64", "B66"}));
}

TEST_F(NumberDanceWatcherTest, NoLabelLogsTheErrorAndTheValueShowsOnceOneExists) {
  auto bare = platform::GameObject::Create("Bare");
  auto dance = bare->AddComponent<NumberDanceWatcher>();
  env->SetGlobal("d", dance);
  env->DoString("d:OnValueChanged(12)");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "NumberDanceWatcher Bare requires a UI text or a text-mesh text"));
  auto label = bare->AddComponent<platform::Text>();
  env->DoString("d:OnValueChanged(13)");
  Frames(1);
  EXPECT_EQ(label->text(), "13");
}

}  // namespace
