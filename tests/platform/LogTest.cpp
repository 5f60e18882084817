#include <gtest/gtest.h>

#include <thread>

#include "platform/Log.h"
#include "platform/Object.h"

using namespace platform;

namespace {

class Named : public Object {
 public:
  explicit Named(std::string n) : Object(std::move(n)) {}
  std::string LogPath() const override { return "Root/" + Name(); }
};

}  // namespace

TEST(Log, CaptureKeepsLevelTextAndContextExactly) {
  LogCapture cap;
  Named ctx("Panel");
  Debug::Log("完成，");
  Debug::LogWarning("----ts Main Awake:0.5");
  Debug::LogError("【SliderTextValue】bad", &ctx);
  auto recs = cap.Records();
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[0].type, LogType::Log);
  EXPECT_EQ(recs[0].text, "完成，");
  EXPECT_EQ(recs[1].type, LogType::Warning);
  EXPECT_EQ(recs[2].text, "【SliderTextValue】bad");
  EXPECT_EQ(recs[2].context, "Root/Panel");
}

TEST(Log, HandlerReplacesDefaultAndSwitchSilences) {
  std::vector<std::string> seen;
  Debug::SetLogHandler([&](const std::string& m, const std::string&, LogType t) {
    seen.push_back(std::string(LogTypeName(t)) + ":" + m);
  });
  Debug::LogError("one");
  Debug::SetEnabled(false);
  Debug::LogError("two");
  Debug::SetEnabled(true);
  Debug::SetLogHandler(nullptr);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "error:one");
}

// A game's handler (an in-game console) takes the messages beside the
// host's own log, never instead of it.
TEST(Log, ThePlayerLogSeesEveryMessageWhateverHandlerIsRegistered) {
  std::vector<std::string> player, console;
  Debug::SetPlayerLog([&](const std::string& m, const std::string&, LogType t) {
    player.push_back(std::string(LogTypeName(t)) + ":" + m);
  });
  Debug::LogError("alone");
  Debug::SetLogHandler([&](const std::string& m, const std::string&, LogType) { console.push_back(m); });
  Debug::LogWarning("with a console");
  Debug::SetLogHandler(nullptr);
  Debug::Log("console gone");
  Debug::SetEnabled(false);
  Debug::LogError("switched off");
  Debug::SetEnabled(true);
  Debug::SetPlayerLog(nullptr);
  Debug::Log("player log gone");
  EXPECT_EQ(player, (std::vector<std::string>{"error:alone", "warning:with a console", "log:console gone"}));
  EXPECT_EQ(console, (std::vector<std::string>{"with a console"}));
}

TEST(Log, LoggingFromAnotherThreadIsCaptured) {
  LogCapture cap;
  std::thread t([] { Debug::LogWarning("from worker"); });
  t.join();
  EXPECT_TRUE(cap.Contains(LogType::Warning, "from worker"));
}

TEST(Object, DestroyedObjectIsNullAndRaisesOnUse) {
  auto o = std::make_shared<Named>("x");
  EXPECT_FALSE(IsNull(o));
  o->MarkDestroyed();
  EXPECT_TRUE(IsNull(o));
  EXPECT_TRUE(IsNull(std::shared_ptr<Named>()));
  try {
    o->CheckAlive("position");
    FAIL();
  } catch (const DestroyedObjectError& e) {
    EXPECT_STREQ(e.what(), "object destroyed: Engine.Object.position");
  }
}
