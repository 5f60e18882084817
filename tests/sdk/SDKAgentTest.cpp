// The SDK agent driven from Lua over the fake Java side: calls reach Java
// with the bridge's types, answers come back as hub messages and run the
// script callbacks in the frame's update pass, each once, in order.
#include <thread>

#include "platform/GameObject.h"
#include "platform/Redact.h"
#include "platform/lua/LuaEnv.h"
#include "sdk/DorvishMobileManger.h"
#include "sdk/SDKAgent.h"
#include "SdkFixture.h"
#include "support/LuaText.h"

using namespace sdktest;
using platform::JavaValue;

class SDKAgentTest : public SdkFixture {
 protected:
  SDKAgentTest() {
    env = std::make_unique<platform::lua::LuaEnv>();
    Lua(R"(
      agent = CS.SDKAgent.Inst
      calls = {}
      function record(name)
        return function(...)
          local n = select('#', ...)
          calls[#calls + 1] = name .. ":" .. n .. (n > 0 and (":" .. tostring((...))) or "")
        end
      end
      for _, f in ipairs({"onInitSuccess", "onBindAccountSuccess", "onBindAccountFail",
          "onIABQuerySkuDetailsSuccess", "onIABQuerySkuDetailsFail", "onIABPurchaseCallback",
          "onIABPurchaseFailedCallback", "onIABQueryPurchaseCallback", "onIABPurchaseResultCallback",
          "onIABPurchaseConsumeResponse", "onAwardsVideoGetCallback", "onAwardsVideosClickCallback",
          "onAwardsVideosFailedCallback", "onAwardsVideosCloseCallback"}) do
        agent[f] = record(f)
      end
    )");
  }
  void Lua(const std::string& code) { env->DoString(code); }
  std::string Eval(const std::string& code) { return quortest::FirstText(*env, code); }
  std::string Calls() { return Eval("return table.concat(calls, ' ')"); }
  void ClearScriptCalls() { Lua("calls = {}"); }

  std::unique_ptr<platform::lua::LuaEnv> env;
};

TEST_F(SDKAgentTest, StartsInItsFirstFrameAndRunsInitSuccessOnce) {
  EXPECT_EQ(Calls(), "");
  Frames(1);
  EXPECT_EQ(Calls(), "onInitSuccess:0");
  EXPECT_EQ(Eval("return agent.initialized"), "true");
  Lua("agent:InitSDK()");
  Frames(2);
  EXPECT_EQ(Calls(), "onInitSuccess:0");
  EXPECT_TRUE(DorvishMobileBase::isDebug);
  // The start wrote no "json..." debug line: debug logging comes after it.
  EXPECT_FALSE(log.Contains("json字符串的值"));
}

TEST_F(SDKAgentTest, APurchaseRunsItsResultCallbackWithTheJavaAnswer) {
  fake->OnInstance(DorvishJava::kPay, "InternalPay",
                   [this](const platform::JavaObject&, const std::vector<JavaValue>&) {
                     fake->Post("DorvishMobile", "internalPayResult", std::string("1"));
                     return JavaValue();
                   });
  Frames(1);
  ClearScriptCalls();
  fake->ClearCalls();
  Lua(R"(agent:Pay("gem_100", 7, "https://notify", "extra-1", "order-9"))");
  EXPECT_EQ(JavaCalls(), (std::vector<std::string>{
                             R"(instance PayNew.InternalPay(object activity, String "gem_100", int 0, String "", )"
                             R"(String "extra-1", String "order-9") -> void)"}));
  EXPECT_EQ(Calls(), "");  // never inside the call
  Frames(1);
  EXPECT_EQ(Calls(), "onIABPurchaseResultCallback:1:1");
}

TEST_F(SDKAgentTest, AnswersReachTheirCallbacksByTheTextRule) {
  struct Row {
    const char* message;
    std::optional<std::string> payload;
    const char* expect;
  };
  const std::vector<Row> rows = {
      {"internalPayResult", "1", "onIABPurchaseResultCallback:1:1"},
      {"internalPayResult", "0", "onIABPurchaseFailedCallback:1:0"},
      {"internalPayResult", "", "onIABPurchaseFailedCallback:0"},
      {"internalPayResult", std::nullopt, "onIABPurchaseFailedCallback:1:nil"},
      {"rewardedVideoDidLoadAd", "x", "onAwardsVideosClickCallback:0"},
      {"onRewardedVideoLoadSuccess", std::nullopt, "onAwardsVideosClickCallback:0"},
      {"rewardedVideoDidFailToLoadWithMsg", "x", "onAwardsVideosFailedCallback:0"},
      {"rewardedVideoAdShouldReward", "x", "onAwardsVideoGetCallback:0"},
      {"rewardedVideoDidDisappear", "x", "onAwardsVideosCloseCallback:0"},
      {"Purchase", "", ""},
      {"Purchase", std::nullopt, ""},
      {"Purchase", "orders", "onIABQueryPurchaseCallback:1:orders"},
      {"SkuDetail", "", "onIABQuerySkuDetailsFail:0"},
      {"SkuDetail", std::nullopt, "onIABQuerySkuDetailsFail:1:nil"},
      {"SkuDetail", "[sku]", "onIABQuerySkuDetailsSuccess:1:[sku]"},
      {"onConsumeResponse", "c", "onIABPurchaseConsumeResponse:1:c"},
      {"Validate", "v", "onIABPurchaseCallback:1:v"},
      {"InternalPayComplete", "x", ""},
      {"loginDidComplete", "t", "onBindAccountSuccess:1:t"},
      {"loginUseGoogleDidComplete", "t", "onBindAccountSuccess:1:t"},
      {"loginUseFacebookDidComplete", "t", "onBindAccountSuccess:1:t"},
      {"onSignOutCallback", "s", "onBindAccountFail:1:s"},
      {"acknowledgePurchase", "a", ""},
  };
  Frames(1);
  for (const auto& row : rows) {
    ClearScriptCalls();
    fake->Post("DorvishMobile", row.message, row.payload);
    Frames(1);
    EXPECT_EQ(Calls(), row.expect) << row.message << " " << (row.payload ? *row.payload : "null");
  }
}

TEST_F(SDKAgentTest, AnswersOfOneFrameRunInOrderOnceAndAppendsRunInTheSamePass) {
  Frames(1);
  ClearScriptCalls();
  Lua(R"(
    agent.onIABPurchaseConsumeResponse = function(t)
      calls[#calls + 1] = "consume:" .. t
      agent:OnInitSuccess()
    end
  )");
  fake->Post("DorvishMobile", "internalPayResult", std::string("1"));
  fake->Post("DorvishMobile", "onConsumeResponse", std::string("c1"));
  fake->Post("DorvishMobile", "Validate", std::string("v1"));
  Frames(1);
  EXPECT_EQ(Calls(), "onIABPurchaseResultCallback:1:1 consume:c1 onIABPurchaseCallback:1:v1 onInitSuccess:0");
  Frames(2);
  EXPECT_EQ(Eval("return #calls"), "4");
}

TEST_F(SDKAgentTest, AMissionKeepsTheFunctionOfItsArrivalAndANilFieldIsSkipped) {
  Frames(1);
  ClearScriptCalls();
  fake->Post("DorvishMobile", "internalPayResult", std::string("1"));
  fake->Post("DorvishMobile", "Validate", std::string("v"));
  Lua("agent.onIABPurchaseCallback = nil");
  rt.RunJobsNow();  // the answers arrive
  Lua(R"(agent.onIABPurchaseResultCallback = function() calls[#calls + 1] = "new" end)");
  Frames(1);
  EXPECT_EQ(Calls(), "onIABPurchaseResultCallback:1:1");
  EXPECT_FALSE(log.Contains(platform::LogType::Error, "callback failed"));
}

TEST_F(SDKAgentTest, ARestartAfterAResetSubscribesNoSecondTime) {
  Frames(1);
  Lua("agent.initialized = false; agent:InitSDK()");
  Frames(1);
  ClearScriptCalls();
  fake->Post("DorvishMobile", "internalPayResult", std::string("1"));
  Frames(1);
  EXPECT_EQ(Calls(), "onIABPurchaseResultCallback:1:1");
  // The restart ran the start sequence again.
  int starts = 0;
  for (const auto& c : JavaCalls())
    if (c.find("initEngineAdSdk") != std::string::npos) ++starts;
  EXPECT_EQ(starts, 2);
}

TEST_F(SDKAgentTest, AFailingCallbackIsLoggedAndThePassGoesOn) {
  Frames(1);
  ClearScriptCalls();
  Lua(R"(agent.onIABPurchaseCallback = function() error("boom") end)");
  fake->Post("DorvishMobile", "Validate", std::string("v"));
  fake->Post("DorvishMobile", "onConsumeResponse", std::string("c"));
  log.Clear();
  Frames(1);
  EXPECT_EQ(Calls(), "onIABPurchaseConsumeResponse:1:c");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "boom"));
  Frames(1);
  EXPECT_EQ(Calls(), "onIABPurchaseConsumeResponse:1:c");
}

TEST_F(SDKAgentTest, CallbacksOfADisposedEnvironmentAreInert) {
  Frames(1);
  fake->Post("DorvishMobile", "Validate", std::string("v"));
  rt.RunJobsNow();
  env->Dispose();
  log.Clear();
  Frames(1);
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "Lua environment disposed"));
  auto agent = SDKAgent::Peek();
  ASSERT_TRUE(agent);
  EXPECT_EQ(agent->PendingMissions(), 0u);
}

TEST_F(SDKAgentTest, AJavaFailureIsAScriptErrorAndWritesNoAnalyticsLine) {
  Frames(1);
  fake->Throw(DorvishJava::kStatistics, "startLevel", "java.lang.IllegalStateException: stats off");
  log.Clear();
  EXPECT_EQ(Eval(R"(local ok, e = pcall(agent.StartLevel, agent, "L1"); return tostring(ok) .. " " .. tostring(e))"),
            "false java.lang.IllegalStateException: stats off");
  EXPECT_FALSE(log.Contains("_StartLevel"));
  Lua(R"(agent:FinishLevel("L1"))");
  EXPECT_TRUE(log.Contains("Dorvish->_FinishLevel"));
}

TEST_F(SDKAgentTest, SignInAndPurchasePayloadsNeverReachTheLogInClear) {
  Frames(1);
  const std::string secret = "GPA.3391-SECRET-TOKEN-7781";
  for (const char* m : {"Purchase", "HistoryPurchase", "Validate", "InternalPayComplete", "onConsumeResponse",
                        "loginUseGoogleDidComplete", "loginDidComplete", "onSignOutCallback"})
    fake->Post("DorvishMobile", m, secret);
  Frames(1);
  for (const auto& r : log.Records()) EXPECT_EQ(r.text.find("SECRET"), std::string::npos) << r.text;
  const std::string shown = platform::Redact(secret);
  for (const char* prefix : {"MValidateEvent:", "MOnPurchaseEvent:", "MInternalPayComplete:",
                             "MonConsumeResponseEvent:", "MloginUseGoogleEvent:", "MsignOutGoogleEvent:"})
    EXPECT_TRUE(log.Contains(platform::LogType::Error, prefix + shown)) << prefix;
  // Catalogue data and the pay status stay readable.
  fake->Post("DorvishMobile", "SkuDetail", std::string("[{\"id\":\"gem\"}]"));
  fake->Post("DorvishMobile", "internalPayResult", std::string("0"));
  Frames(1);
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "MOnSkuDetailEvent:[{\"id\":\"gem\"}]"));
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "MOnPayResultEvent:0"));
}

TEST_F(SDKAgentTest, CustomEventsTakeAJsonTextOrATable) {
  Frames(1);
  struct Row {
    const char* script;
    const char* sent;
  };
  const std::vector<Row> rows = {
      {R"(agent:CustomEvent("ev", '{"n":3,"ok":true,"sub":{},"s":"x","z":null,"f":1.5,"a":[1]}'))",
       R"(customEvent(String "ev", String "{"n":"3","ok":"True","s":"x","z":null,"f":"1.5"}"))"},
      {R"(agent:CustomEvent("ev", '[1,2]'))", R"(customEvent(String "ev", String "{}"))"},
      {R"(agent:CustomEvent("ev", 'not json'))", R"(customEvent(String "ev", String "{}"))"},
      {R"(agent:CustomEvent("ev", nil))", R"(customEvent(String "ev", String "{}"))"},
      {R"(agent:CustomEvent("ev", {a = "1", b = "two"}))", R"(customEvent(String "ev", String "{"a":"1","b":"two"}"))"},
      {R"(agent:KavrelGameInfo('{"lv":12}'))", R"(customEvent(String "kavrelgameinfo", String "{"lv":"12"}"))"},
      {R"(agent:KavrelGameInfo({lv = "12"}))", R"(customEvent(String "kavrelgameinfo", String "{"lv":"12"}"))"},
  };
  for (const auto& row : rows) {
    fake->ClearCalls();
    Lua(row.script);
    EXPECT_EQ(JavaCalls(), (std::vector<std::string>{std::string("static com.kavrel.statistics.StatisticsManager.") +
                                                     row.sent + " -> void"}))
        << row.script;
  }
}

TEST_F(SDKAgentTest, ProductQueriesSendAnOrderedMapAndRefuseDuplicatesAndNil) {
  Frames(1);
  fake->ClearCalls();
  Lua(R"(agent:QuerySkuDetails({"b", "a"}))");
  EXPECT_EQ(JavaCalls(), (std::vector<std::string>{
                             R"(instance PayNew.querySkuDetail(object activity, String "{"b":0,"a":0}") -> void)"}));
  fake->ClearCalls();
  EXPECT_EQ(Eval(R"(return tostring(pcall(agent.QuerySkuDetails, agent, {"a", "a"})))"), "false");
  EXPECT_EQ(Eval(R"(return tostring(pcall(agent.QuerySkuDetails, agent, nil)))"), "false");
  EXPECT_TRUE(JavaCalls().empty());
}

TEST_F(SDKAgentTest, BindAccountSignsInWithTheClientIdAndFailsWithoutTheSettings) {
  Frames(1);
  fake->ClearCalls();
  Lua("agent:BindAccount()");
  EXPECT_EQ(JavaCalls(), (std::vector<std::string>{
                             "new com.kavrel.login.LoginActivity -> object LoginActivity",
                             R"(static com.kavrel.login.LoginActivity.jumpGoogle(object activity, String "client-id.apps") -> void)"}));
  RemoveSettings();
  fake->ClearCalls();
  EXPECT_EQ(Eval("local ok, e = pcall(agent.BindAccount, agent); return tostring(ok)"), "false");
  EXPECT_TRUE(JavaCalls().empty());
}

TEST_F(SDKAgentTest, AdsPurchasesAndReviewsForwardToTheBridge) {
  Frames(1);
  fake->ClearCalls();
  EXPECT_EQ(Eval("return agent:ShowAD()"), "false");
  fake->OnInstance(DorvishJava::kAdManager, "hasRewardedVideo", {},
                   [](const platform::JavaObject&, const std::vector<JavaValue>&) { return JavaValue::Boolean(true); });
  EXPECT_EQ(Eval("return agent:CheckAdAvailable()"), "true");
  EXPECT_EQ(Eval("return agent:ShowAD()"), "true");
  Lua(R"(
    agent:InitAd(false)
    agent:InitAd(true)
    agent.skuType = "subs"
    agent:IabPurchaseUpdate()
    agent:ConsumeOrder("order-1")
    agent:ResetADConsentInformation()
    agent:LaunchReviewFlow()
    agent:Login(); agent:Logout(); agent:ShowUserCenter(); agent:CallSDK("f", "{}"); agent:SetSDKLanguage("en")
    agent:IabVerify("sku", 1, 2, "USD", 3, 4, "u", "e", "o")
    agent:FireBaseLogPurchase("USD", "t", 1.5, true)
    agent:FireBaseLogEvent("app_update", "target_version", "1.2")
    agent:AFStatisticsUpdateVersion("1.0", "1.2")
    agent:FaceBookLogEvent("e", "a", "1", "b", "2", "c", "3", "d", "4")
  )");
  EXPECT_EQ(JavaCalls(), (std::vector<std::string>{
                             "instance KavrelAdManager.hasRewardedVideo() -> boolean false",
                             "instance KavrelAdManager.hasRewardedVideo() -> boolean true",
                             "instance KavrelAdManager.hasRewardedVideo() -> boolean true",
                             "instance KavrelAdManager.showRewardedVideoAd() -> void",
                             "instance KavrelAdManager.autoLoad() -> void",
                             R"(instance PayNew.queryPurchases(object activity, String "subs") -> void)",
                             R"(instance PayNew.confirmPurchase(object activity, String "order-1") -> void)",
                             "instance KavrelAdManager.consentInformationReset() -> void",
                             "static com.kavrel.google.GoogleReviewManager.launchReview(object activity) -> void",
                         }));
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "开始消单：order-1"));
  EXPECT_EQ(Eval("return agent.firebase_initialized"), "false");
  EXPECT_EQ(Eval("return CS.IAPManager.Inst:GetSkuDetailPrice('gem')"), "");
  Lua("CS.IAPManager.Inst:QuerySkuDetails({'gem'})");
}

TEST_F(SDKAgentTest, AMissingSettingsAssetFailsTheStartBeforeJava) {
  RemoveSettings();
  fake->ClearCalls();
  Frames(1);
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "SDKAgent.InitSDK failed"));
  EXPECT_TRUE(JavaCalls().empty());
  EXPECT_EQ(Eval("return agent.initialized"), "false");
  // Once the asset is there a script's retry starts the SDK.
  WriteSettings(DefaultSettings());
  Lua("agent:InitSDK()");
  Frames(1);
  EXPECT_EQ(Calls(), "onInitSuccess:0");
}
