#include <gtest/gtest.h>

#include "core/GateConfig.h"
#include "core/Singleton.h"
#include "platform/Log.h"

namespace {

struct GateFixture : ::testing::Test {
  std::string stage = "Develop";
  std::optional<std::string> config = R"({
    "Local":   {"vergate": "http://127.0.0.1/check", "thinkingAppId": "local-id"},
    "Develop": {"vergate": "https://dev.example/check", "thinkingAppId": "dev-id"},
    "Release": {"vergate": "https://rel.example/check", "thinkingAppId": "rel-id"},
    "note": "plain text",
    "Custom": {"a": 1}
  })";
  bool ios = false;
  int stageReads = 0;
  int configReads = 0;

  void SetUp() override {
    GateConfig::SetSource({[this] { ++stageReads; return stage; },
                           [this] { ++configReads; return config; },
                           [this] { return ios; }});
    GateConfig::ResetForTests();
  }
  void TearDown() override {
    GateConfig::SetSource({});
    GateConfig::ResetForTests();
  }
};

}  // namespace

TEST_F(GateFixture, StageSelectsTheStageObject) {
  struct Case {
    std::string stage;
    bool approve;
    bool ios;
    bool local;
    std::optional<std::string> vergate;
  } cases[] = {
      {"Local", false, false, true, "http://127.0.0.1/check"},
      {"Develop", false, false, false, "https://dev.example/check"},
      {"Develop", true, false, false, "https://dev.example/check"},  // approve on Android: file's stage
      {"Develop", true, true, false, "https://rel.example/check"},   // approve on iOS: Release
      {"Local\n", false, false, false, std::nullopt},                // exact text: not local, no stage
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    stage = c.stage;
    ios = c.ios;
    GateConfig::ResetForTests();
    GateConfig::Approve = c.approve;
    EXPECT_EQ(GateConfig::IsLocal(), c.local);
    EXPECT_EQ(GateConfig::GetValue("vergate"), c.vergate);
  }
}

TEST_F(GateFixture, UnknownStageWarnsOnceEscaped) {
  platform::LogCapture cap;
  stage = "Local\n";
  GateConfig::GetValue("vergate");
  GateConfig::GetValue("thinkingAppId");
  auto warnings = cap.Texts(platform::LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"Local\\n\""), std::string::npos);
}

TEST_F(GateFixture, LoadsOnceAndRawGetGivesStringOrCompactJson) {
  EXPECT_EQ(GateConfig::RawGet("note"), "plain text");
  EXPECT_EQ(GateConfig::RawGet("Custom"), R"({"a":1})");
  EXPECT_EQ(GateConfig::RawGet("missing"), std::nullopt);
  EXPECT_EQ(GateConfig::GetStageValue("Release", "thinkingAppId"), "rel-id");
  EXPECT_EQ(GateConfig::GetStageValue("Release", "missing"), std::nullopt);
  EXPECT_EQ(configReads, 1);
  EXPECT_EQ(stageReads, 1);
}

TEST_F(GateFixture, MissingOrBrokenConfigIsReadAgainOnEveryCall) {
  platform::LogCapture cap;
  for (std::optional<std::string> bad : {std::optional<std::string>{}, std::optional<std::string>{"{broken"}}) {
    config = bad;
    configReads = 0;
    GateConfig::ResetForTests();
    EXPECT_EQ(GateConfig::GetValue("vergate"), std::nullopt);
    EXPECT_EQ(GateConfig::RawGet("note"), std::nullopt);
    EXPECT_EQ(configReads, 2);
  }
  // A configuration that appears later is picked up.
  config = R"({"Develop": {"vergate": "late"}})";
  EXPECT_EQ(GateConfig::GetValue("vergate"), "late");
}

TEST(Singleton, CreatedOnFirstUseAndClearForgets) {
  struct Counter : Singleton<Counter> {
    int n = 0;
  };
  EXPECT_TRUE(Singleton<Counter>::IsNull());
  Counter::Inst().n = 5;
  EXPECT_TRUE(Counter::ExistInstance());
  EXPECT_EQ(Counter::Inst().n, 5);
  Counter::Clear();
  EXPECT_EQ(Counter::Inst().n, 0);
}
