// The services bridge: each operation's one static Java call with its Java
// types; every services message through the engine's message path with its
// log line and event; the substitute's answer text.
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "sdk/DorvishMobileServices.h"
#include "sdk/DorvishMobileServicesManger.h"
#include "SdkFixture.h"

using namespace sdktest;
using Text = DorvishMobileServicesManger::Text;
using S = DorvishMobileServicesAndroid;

namespace {
std::string Q(const Text& t) { return t ? "\"" + *t + "\"" : "null"; }

void RecordAll(DorvishMobileServicesManger& h, std::vector<std::string>& got) {
#define QUOR_EV(E) h.E.Add([&got](const Text& t) { got.push_back(std::string(#E) + "(" + Q(t) + ")"); });
  QUOR_EV(ServerinfoEvent) QUOR_EV(PayValidateEvent) QUOR_EV(GetActivitiesWithChannelkEvent)
  QUOR_EV(GameAnoncementsWithChannelEvent) QUOR_EV(RedeemConsumeEvent) QUOR_EV(MfeedBackSubmitEvent)
  QUOR_EV(PurchaseCallBackEvent) QUOR_EV(UserGetUserRankResponsesEvent) QUOR_EV(UserUploadScoreResponsesEvent)
  QUOR_EV(UserQueryOrderResponsesEvent) QUOR_EV(UserConsumeResponsesEvent) QUOR_EV(UserResumepurchaseResponsesEvent)
  QUOR_EV(UserOrderResponsesEvent) QUOR_EV(UserHeartbeatResponsesEvent) QUOR_EV(UserSyncResponsesEvent)
  QUOR_EV(UserLoginResponsesEvent) QUOR_EV(DedeemConsumeResponsesEvent) QUOR_EV(ChannelpayGetAppVersionResponsesEvent)
  QUOR_EV(ChannelpayOrderResponsesEvent) QUOR_EV(LoginStatusEvent) QUOR_EV(ConfigSyncResponsesEvent)
  QUOR_EV(RedeemUserConsumeEvent) QUOR_EV(GamekeyinfoUploadEvent)
#undef QUOR_EV
}
}  // namespace

class ServicesTest : public SdkFixture {
 protected:
  ServicesTest() { DorvishMobileServicesAndroid::ResetForTests(); }
  ~ServicesTest() override { DorvishMobileServicesAndroid::ResetForTests(); }
};

TEST_F(ServicesTest, EachCallIsOneStaticJavaCallWithItsJavaTypes) {
  const std::string api = "static com.kavrel.api.ApiManager.";
  struct Row {
    const char* name;
    std::function<void()> call;
    std::string java;
  };
  const std::vector<Row> rows = {
      {"_Serverinfo", [] { DorvishMobileServices::_Serverinfo(); }, "Serverinfo() -> void"},
      {"_userLogin", [] { DorvishMobileServices::_userLogin(std::string("id"), 2, std::string("n"), std::string("i")); },
       R"(userLogin(String "id", int 2, String "n", String "i") -> void)"},
      {"_userSync", [] { DorvishMobileServices::_userSync(std::string("a"), 3); }, R"(userSync(String "a", int 3) -> void)"},
      {"_userHeartbeat", [] { DorvishMobileServices::_userHeartbeat(); }, "userHeartbeat() -> void"},
      {"_userResumepurchase", [] { DorvishMobileServices::_userResumepurchase(); }, "userResumepurchase() -> void"},
      {"_userConsume", [] { DorvishMobileServices::_userConsume(std::string("g"), std::string("o")); },
       R"(userConsume(String "g", String "o") -> void)"},
      {"_userQueryOrder", [] { DorvishMobileServices::_userQueryOrder(std::string("g"), std::nullopt); },
       R"(userQueryOrder(String "g", null) -> void)"},
      {"_userUploadScore", [] { DorvishMobileServices::_userUploadScore(0, std::string("i"), std::string("r")); },
       R"(userUploadScore(int 0, String "i", String "r") -> void)"},
      {"_userGetUserRank", [] { DorvishMobileServices::_userGetUserRank(std::string("r")); },
       R"(userGetUserRank(String "r") -> void)"},
      {"_dedeemConsume", [] { DorvishMobileServices::_dedeemConsume(std::string("c")); },
       R"(dedeemConsume(String "c", null) -> void)"},
      {"_redeemConsume", [] { DorvishMobileServices::_redeemConsume(std::string("c"), std::string("ch")); },
       R"(redeemConsume(String "c", String "ch") -> void)"},
      {"_redeemUserConsume",
       [] { DorvishMobileServices::_redeemUserConsume(std::string("c"), std::string("ch"), std::string("u")); },
       R"(redeemUserConsume(String "c", String "ch", String "u") -> void)"},
      {"_channelPayGetAppVersion", [] { DorvishMobileServices::_channelPayGetAppVersion(7); },
       R"(channelPayGetAppVersion(String "7") -> void)"},
      {"_channelPayOrder", [] { DorvishMobileServices::_channelPayOrder(7, std::string("g")); },
       R"(channelPayOrder(int 7, String "g") -> void)"},
      {"_getActivitiesWithChannel",
       [] { DorvishMobileServices::_getActivitiesWithChannel(std::string("1"), std::string("en")); },
       R"(getActivitiesWithChannel(String "1", String "en") -> void)"},
      {"_getGameAnoncementsWithChannel",
       [] { DorvishMobileServices::_getGameAnoncementsWithChannel(std::string("1"), std::string("2"), std::string("en")); },
       R"(gameAnoncementsWithChannel(String "1", String "2", String "en") -> void)"},
      {"_configSync", [] { DorvishMobileServices::_configSync(std::string("1.0"), 4); },
       R"(configSync(String "1.0", int 4) -> void)"},
      {"_FeedBackSubmit",
       [] { DorvishMobileServices::_FeedBackSubmit(std::string("m"), std::string("c"), std::string("d")); },
       R"(feedbackSubmit(String "m", String "c", String "d") -> void)"},
      {"_PayValidate",
       [] {
         DorvishMobileServices::_PayValidate(std::string("t"), std::string("g"), std::string("s"), std::string("0.99"), 1,
                                             std::string("a"));
       },
       R"(googleValidate(String "t", String "g", String "s", String "0.99", int 1, String "a") -> void)"},
      {"_GameInfoUpload", [] { DorvishMobileServices::_GameInfoUpload({{"lv", "3"}, {"x", std::nullopt}}); },
       R"(gameInfoUpload(String "{"lv":"3","x":null}") -> void)"},
  };
  // The set-up: the class handle, then the hub object.
  DorvishMobileServices::_Serverinfo();
  EXPECT_NE(platform::GameObject::Find("DorvishMobileServices"), nullptr);
  for (const auto& row : rows) {
    fake->ClearCalls();
    row.call();
    EXPECT_EQ(JavaCalls(), std::vector<std::string>{api + row.java}) << row.name;
  }
  EXPECT_EQ(rows.size(), 20u);
}

TEST_F(ServicesTest, AJavaFailureReachesTheCaller) {
  fake->OnStatic(DorvishJava::kApiManager, "userHeartbeat", {},
                 [](const std::vector<platform::JavaValue>&) -> platform::JavaValue {
                   throw platform::JavaException("boom");
                 });
  EXPECT_THROW(DorvishMobileServices::_userHeartbeat(), platform::JavaException);
}

TEST_F(ServicesTest, EveryMessageRaisesItsEventWithTheTextUnchanged) {
  DorvishMobileServicesAndroid::EnsureSetUp();
  auto hub = DorvishMobileServicesManger::Instance();
  ASSERT_TRUE(hub);
  std::vector<std::string> got;
  RecordAll(*hub, got);
  struct Row {
    const char* message;
    const char* logLine;  // null: silent
    const char* event;
  };
  const std::vector<Row> rows = {
      {"ConfigSync", "ConfigSync", "ConfigSyncResponsesEvent"},
      {"ChannelpayOrder", "ChannelpayOrder", "ChannelpayOrderResponsesEvent"},
      {"ChannelpayGetAppVersion", "ChannelpayGetAppVersion", "ChannelpayGetAppVersionResponsesEvent"},
      {"DedeemConsume", "DedeemConsume", "DedeemConsumeResponsesEvent"},
      {"UserLogin", "UserLogin", "UserLoginResponsesEvent"},
      {"UserSync", "userSync", "UserSyncResponsesEvent"},
      {"UserHeartbeat", "UserHeartbeat", "UserHeartbeatResponsesEvent"},
      {"UserOrder", "UserOrder", "UserOrderResponsesEvent"},
      {"UserResumepurchase", "UserResumepurchase", "UserResumepurchaseResponsesEvent"},
      {"UserConsume", "UserConsume", "UserConsumeResponsesEvent"},
      {"UserQueryOrder", "UserQueryOrder", "UserQueryOrderResponsesEvent"},
      {"UserUploadScore", "UserUploadScore", "UserUploadScoreResponsesEvent"},
      {"UserGetUserRank", "UserGetUserRank", "UserGetUserRankResponsesEvent"},
      {"LoginStatus", "LoginStatus", "LoginStatusEvent"},
      {"PurchaseCallBack", "PurchaseCallBack", "PurchaseCallBackEvent"},
      {"GetActivitiesWithChannel", nullptr, "GetActivitiesWithChannelkEvent"},
      {"GameAnoncementsWithChannel", nullptr, "GameAnoncementsWithChannelEvent"},
      {"RedeemConsume", nullptr, "RedeemConsumeEvent"},
      {"RedeemUserConsume", nullptr, "RedeemUserConsumeEvent"},
      {"feedBackSubmitComplected", nullptr, "MfeedBackSubmitEvent"},
      {"GoogleValidate", nullptr, "PayValidateEvent"},
      {"OverseaPayAppleValidate", nullptr, "PayValidateEvent"},
      {"GamekeyinfoUpload", nullptr, "GamekeyinfoUploadEvent"},
      {"Serverinfo", nullptr, "ServerinfoEvent"},
  };
  EXPECT_EQ(rows.size(), 24u);
  // Texts the hub must not touch: JSON, null, empty, not JSON.
  const std::vector<Text> payloads = {std::string(R"({"code":200,"data":"x"})"), std::nullopt, std::string(),
                                      std::string("{not json")};
  for (const auto& row : rows) {
    for (const auto& p : payloads) {
      got.clear();
      log.Clear();
      fake->Post("DorvishMobileServices", row.message, p);
      EXPECT_TRUE(got.empty()) << "delivered before the frame: " << row.message;
      Frames(1);
      EXPECT_EQ(got, std::vector<std::string>{std::string(row.event) + "(" + Q(p) + ")"}) << row.message;
      std::vector<std::string> lines;
      if (row.logLine) lines.push_back(row.logLine);
      EXPECT_EQ(log.Texts(platform::LogType::Log), lines) << row.message;
      EXPECT_EQ(log.Count(platform::LogType::Warning) + log.Count(platform::LogType::Error), 0u) << row.message;
    }
  }
  got.clear();
  EXPECT_FALSE(hub->Receive("NoSuchMessage", std::string("x")));
  EXPECT_TRUE(got.empty());
}

TEST_F(ServicesTest, TheSubstituteHasNoEffectAndBuildsTheAnswerText) {
  platform::ScopedDeviceProfile editor([] {
    auto p = AndroidPlayer();
    p.platform = platform::RuntimePlatform::LinuxEditor;
  p.isEditorMode = true;
    return p;
  }());
  DorvishMobileServices::_userLogin(std::string("id"), 1, std::string("n"), std::string("i"));
  DorvishMobileServices::_dedeemConsume(std::string("c"));
  EXPECT_TRUE(JavaCalls().empty());
  EXPECT_NE(DorvishMobileServicesManger::Instance(), nullptr);
  struct Row {
    int code;
    Text data;
    std::string json;
  };
  for (const auto& r : std::vector<Row>{{1, std::string("ok"), R"({"code":200,"data":"ok"})"},
                                        {2, std::string("bad"), R"({"code":4000,"data":"bad"})"},
                                        {7, std::nullopt, R"({"code":7,"data":null})"},
                                        {0, std::string("\"q\""), R"({"code":0,"data":"\"q\""})"}})
    EXPECT_EQ(DorvishMobileServicesEditor::GETJsonString(r.code, r.data), r.json) << r.code;
  // The answer carries player data: logged redacted only.
  EXPECT_FALSE(log.Contains("\"data\":\"ok\""));
}
