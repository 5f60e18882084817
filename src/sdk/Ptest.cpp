#include "sdk/Ptest.h"

#include <functional>
#include <map>
#include <memory>

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Redact.h"
#include "platform/Routine.h"
#include "platform/Screen.h"
#include "platform/Texture2D.h"
#include "sdk/DorvishMobile.h"
#include "sdk/DorvishMobileManger.h"
#include "sdk/DorvishMobileServices.h"
#include "sdk/DorvishMobileServicesManger.h"
#include "sdk/ScroolTest.h"

namespace {
using Text = std::optional<std::string>;
using Hub = DorvishMobileManger;
using Services = DorvishMobileServicesManger;

// Placeholder test data of the publisher's test account, all in one place.
struct TestData {
  const char* userId = "test-user-0001";
  const char* userName = "tester";
  const char* userIcon = "https://example.invalid/icon.png";
  const char* rankingId = "test-ranking";
  const char* redeemCode = "TESTCODE0001";
  const char* channel = "1";
  const char* clientId = "test-client";
  const char* goodsId = "test.goods.1";
  const char* orderId = "test-order-0001";
  const char* language = "en";
  const char* appVersion = "1.0.0";
  const char* archive = R"({"level":1})";
  const char* scoreInfo = "test-score";
  const char* saveName = "testsave";
  const char* saveData = R"({"coins":1})";
};
const TestData kTest;

std::string T(const Text& t) { return t.value_or(""); }
std::string Secret(const Text& t) { return t ? platform::Redact(*t) : "null"; }

// Answers that carry sign-in, purchase or device-id data are logged redacted.
struct HubLine {
  const char* label;
  Hub::TextEvent Hub::*event;
  bool secret;
};
const std::vector<HubLine>& HubLines() {
  static const std::vector<HubLine> lines = {
      {"登录的回调--", &Hub::MloginDidCompleteEvent, true},
      {"MloginUseGoogleEvent--", &Hub::MloginUseGoogleEvent, true},
      {"MloginUseFacebookEvent--", &Hub::MloginUseFacebookEvent, true},
      {"MValidateEvent--", &Hub::MValidateEvent, true},
      {"MOnPurchaseEvent--", &Hub::MOnPurchaseEvent, true},
      {"MOnPHistoryPurchaseEvent--", &Hub::MOnPHistoryPurchaseEvent, true},
      {"MInternalPayComplete--", &Hub::MInternalPayComplete, true},
      {"MonConsumeResponseEvent--", &Hub::MonConsumeResponseEvent, true},
      {"MOnPayResultEvent--", &Hub::MOnPayResultEvent, true},
      {"MGetADIDEvent--", &Hub::MGetADIDEvent, true},
      {"sku价格回调--", &Hub::MOnSkuDetailEvent, false},
      {"MacknowledgePurchaseEvent--", &Hub::MacknowledgePurchaseEvent, false},
      {"MFacebookLoginDeleteResultEvent--", &Hub::MFacebookLoginDeleteResultEvent, false},
      {"MFacebookFriendFinderResultEvent--", &Hub::MFacebookFriendFinderResultEvent, false},
      {"MFacebookUploadCompleteEvent--", &Hub::MFacebookUploadCompleteEvent, false},
      {"MShareCompleteEvent--", &Hub::MShareCompleteEvent, false},
      {"MPlayerLeaderboardScoreEvent--", &Hub::MPlayerLeaderboardScoreEvent, false},
      {"MsaveGameEvent--", &Hub::MsaveGameEvent, false},
      {"MloadGameEvent--", &Hub::MloadGameEvent, false},
      {"MdeleteGameEvent--", &Hub::MdeleteGameEvent, false},
      {"MloadAllGameEvent--", &Hub::MloadAllGameEvent, false},
      {"MresolveConflictGameEvent--", &Hub::MresolveConflictGameEvent, false},
      {"MloginGameEvent--", &Hub::MloginGameEvent, false},
      {"MWebviewOpenEvent--", &Hub::MWebviewOpenEvent, false},
      {"MWebviewCloseEvent--", &Hub::MWebviewCloseEvent, false},
      {"MfeedBackSubmitEvent--", &Hub::MfeedBackSubmitEvent, false},
      {"signOutEvent--", &Hub::signOutEvent, false},
      {"MOnConversionDataEvent--", &Hub::MOnConversionDataEvent, false},
      {"MOnImpressionDataEvent--", &Hub::MOnImpressionDataEvent, false},
      {"MOnAdLoadedEvent--", nullptr, false},
      {"MOnAdClickedEvent--", &Hub::MOnAdClickedEvent, false},
      {"MOnInterstitialLoadedEvent--", &Hub::MOnInterstitialLoadedEvent, false},
      {"MOnInterstitialDismissedEvent--", &Hub::MOnInterstitialDismissedEvent, false},
      {"MOnInterstitialShownEvent--", &Hub::MOnInterstitialShownEvent, false},
      {"MOnInterstitialClickedEvent--", &Hub::MOnInterstitialClickedEvent, false},
      {"MOnRewardedVideoLoadedEvent--", &Hub::MOnRewardedVideoLoadedEvent, false},
      {"MOnRewardedVideoShownEvent--", &Hub::MOnRewardedVideoShownEvent, false},
      {"MOnRewardedVideoClickedEvent--", &Hub::MOnRewardedVideoClickedEvent, false},
      {"MOnRewardedVideoClosedEvent--", &Hub::MOnRewardedVideoClosedEvent, false},
      {"MOnRewardedInterstitialLoadedEvent--", &Hub::MOnRewardedInterstitialLoadedEvent, false},
      {"MOnRewardedInterstitialShownEvent--", &Hub::MOnRewardedInterstitialShownEvent, false},
      {"MOnRewardedInterstitialClosedEvent--", &Hub::MOnRewardedInterstitialClosedEvent, false},
      {"MOnAppOpenAdLoadedEvent--", &Hub::MOnAppOpenAdLoadedEvent, false},
      {"MOnAppOpenAdShownEvent--", &Hub::MOnAppOpenAdShownEvent, false},
      {"MOnAppOpenAdClosedEvent--", &Hub::MOnAppOpenAdClosedEvent, false},
  };
  return lines;
}

struct ServicesLine {
  const char* label;
  Services::TextEvent Services::*event;
  bool secret;
};
const std::vector<ServicesLine>& ServicesLines() {
  static const std::vector<ServicesLine> lines = {
      {"UserLoginResponsesEvent--", &Services::UserLoginResponsesEvent, true},
      {"LoginStatusEvent--", &Services::LoginStatusEvent, true},
      {"PayValidateEvent--", &Services::PayValidateEvent, true},
      {"PurchaseCallBackEvent--", &Services::PurchaseCallBackEvent, true},
      {"UserOrderResponsesEvent--", &Services::UserOrderResponsesEvent, true},
      {"UserQueryOrderResponsesEvent--", &Services::UserQueryOrderResponsesEvent, true},
      {"UserConsumeResponsesEvent--", &Services::UserConsumeResponsesEvent, true},
      {"UserResumepurchaseResponsesEvent--", &Services::UserResumepurchaseResponsesEvent, true},
      {"ChannelpayOrderResponsesEvent--", &Services::ChannelpayOrderResponsesEvent, true},
      {"ServerinfoEvent--", &Services::ServerinfoEvent, false},
      {"GetActivitiesWithChannelkEvent--", &Services::GetActivitiesWithChannelkEvent, false},
      {"GameAnoncementsWithChannelEvent--", &Services::GameAnoncementsWithChannelEvent, false},
      {"RedeemConsumeEvent--", &Services::RedeemConsumeEvent, false},
      {"MfeedBackSubmitEvent--", &Services::MfeedBackSubmitEvent, false},
      {"UserGetUserRankResponsesEvent--", &Services::UserGetUserRankResponsesEvent, false},
      {"UserUploadScoreResponsesEvent--", &Services::UserUploadScoreResponsesEvent, false},
      {"UserHeartbeatResponsesEvent--", &Services::UserHeartbeatResponsesEvent, false},
      {"UserSyncResponsesEvent--", &Services::UserSyncResponsesEvent, false},
      {"DedeemConsumeResponsesEvent--", &Services::DedeemConsumeResponsesEvent, false},
      {"ChannelpayGetAppVersionResponsesEvent--", &Services::ChannelpayGetAppVersionResponsesEvent, false},
      {"ConfigSyncResponsesEvent--", &Services::ConfigSyncResponsesEvent, false},
      {"RedeemUserConsumeEvent--", &Services::RedeemUserConsumeEvent, false},
      {"GamekeyinfoUploadEvent--", &Services::GamekeyinfoUploadEvent, false},
  };
  return lines;
}

using Action = std::function<void(Ptest&)>;
struct Button {
  std::string caption;
  Action action;
};
const std::vector<Button>& Buttons() {
  using S = DorvishMobileServices;
  static const std::vector<Button> buttons = {
      {"Load app open ad", [](Ptest&) { DorvishMobile::_LoadAppOpenAd(); }},
      {"Show app open ad", [](Ptest&) { DorvishMobile::_ShowAppOpenAd(); }},
      {"Load rewarded interstitial", [](Ptest&) { DorvishMobile::_LoadRewardedInterstitialAd(); }},
      {"Show rewarded interstitial", [](Ptest&) { DorvishMobile::_ShowRewardedInterstitialAd(); }},
      {"Load rewarded video", [](Ptest&) { DorvishMobile::_LoadRewardedVideoAd(); }},
      {"Show rewarded video",
       [](Ptest&) {
         platform::Debug::Log(std::string("hasvideo--") + (DorvishMobile::_HasRewardedVideo() ? "True" : "False"));
         DorvishMobile::_ShowRewardedVideoAd();
       }},
      {"Load interstitial", [](Ptest&) { DorvishMobile::_LoadInterstitialAd(); }},
      {"Show interstitial", [](Ptest&) { DorvishMobile::_ShowInterstitialAd(); }},
      {"Load banner",
       [](Ptest&) {
         DorvishMobile::_LoadAndShowBannerAd(DorvishMobileBase::AdPosition::BottomCenter,
                                             DorvishMobileBase::AdSize::H_50);
       }},
      {"Share image", [](Ptest& p) { p.ShareScreenshot(); }},
      {"Internal pay", [](Ptest&) {}},
      {"Game login", [](Ptest&) { DorvishMobile::_GameLogin(); }},
      {"User login",
       [](Ptest&) {
         S::_userLogin(std::string(kTest.userId), 1, std::string(kTest.userName), std::string(kTest.userIcon));
       }},
      {"Upload score",
       [](Ptest&) { S::_userUploadScore(100, std::string(kTest.scoreInfo), std::string(kTest.rankingId)); }},
      {"Get user rank", [](Ptest&) { S::_userGetUserRank(std::string(kTest.rankingId)); }},
      {"Redeem code consume", [](Ptest&) { S::_dedeemConsume(std::string(kTest.redeemCode)); }},
      {"User redeem consume",
       [](Ptest&) {
         S::_redeemUserConsume(std::string(kTest.redeemCode), std::string(kTest.channel), std::string(kTest.clientId));
       }},
      {"Heartbeat", [](Ptest&) { S::_userHeartbeat(); }},
      {"Pay app version", [](Ptest&) { S::_channelPayGetAppVersion(1); }},
      {"Activities",
       [](Ptest&) {
         S::_getActivitiesWithChannel(std::string(kTest.channel), std::string(kTest.language));
         S::_getGameAnoncementsWithChannel(std::string(kTest.channel), std::string(kTest.appVersion),
                                           std::string(kTest.language));
       }},
      {"Channel pay order", [](Ptest&) { S::_channelPayOrder(1, std::string(kTest.goodsId)); }},
      {"User sync", [](Ptest&) { S::_userSync(std::string(kTest.archive), 1); }},
      {"Feedback", [](Ptest&) { DorvishMobile::_showFeedBackHtml(nullptr); }},
      {"Resume purchase", [](Ptest&) { S::_userResumepurchase(); }},
      {"Consume", [](Ptest&) { S::_userConsume(std::string(kTest.goodsId), std::string(kTest.orderId)); }},
      {"Redeem consume", [](Ptest&) { S::_redeemConsume(std::string(kTest.redeemCode), std::string(kTest.channel)); }},
      {"Query order", [](Ptest&) { S::_userQueryOrder(std::string(kTest.goodsId), std::string(kTest.orderId)); }},
      {"Config sync", [](Ptest&) { S::_configSync(std::string(kTest.appVersion), 0); }},
      {"Server info", [](Ptest&) { S::_Serverinfo(); }},
      {"Load game", [](Ptest&) { DorvishMobile::_LoadGame(std::string(kTest.saveName)); }},
      {"Upload game",
       [](Ptest&) {
         for (const char* slot : {"1", "2", "3"})
           DorvishMobile::_SavedGame(std::string(kTest.saveName) + slot, std::string(kTest.saveData));
       }},
      {"Delete game", [](Ptest&) { DorvishMobile::_DeleteGame(std::string(kTest.saveName)); }},
      {"Load all games", [](Ptest&) { DorvishMobile::_LoadAllGame(); }},
      {"Resolve conflict",
       [](Ptest&) { DorvishMobile::_ResolveConflictGame(std::string(kTest.saveName), std::string(kTest.saveData)); }},
  };
  return buttons;
}

platform::Routine Screenshot(std::weak_ptr<Ptest> self) {
  co_yield platform::WaitForEndOfFrame{};
  if (self.expired()) co_return;
  const int w = platform::Screen::width(), h = platform::Screen::height();
  platform::Texture2D tex(w, h, platform::TextureFormat::RGB24, false);
  tex.ReadPixels(platform::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
  tex.Apply();
  auto png = tex.EncodeToPNG();
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(platform::Application::persistentDataPath()) / "IMG";
  auto file = platform::JoinUnderRoot(dir, platform::Application::productName() + "_1111.png");
  if (!file || png.empty() || !platform::Files::CreateDirectories(dir) || !platform::Files::WriteAllBytes(*file, png)) {
    platform::Debug::LogError("Ptest: the screenshot could not be written under " + dir.string());
    co_return;
  }
  DorvishMobile::_uploadPhoto(file->string());
}
}  // namespace

const std::vector<std::string>& Ptest::Captions() {
  static const std::vector<std::string> captions = [] {
    std::vector<std::string> v;
    for (const auto& b : Buttons()) v.push_back(b.caption);
    return v;
  }();
  return captions;
}

const std::vector<std::string>& Ptest::TestProducts() {
  static const std::vector<std::string> products = {"test.product.1", "test.product.2", "test.product.3"};
  return products;
}

void Ptest::Start() {
  const int w = platform::Screen::width(), h = platform::Screen::height();
  const auto res = platform::Screen::currentResolution();
  platform::Debug::Log("当前屏幕分辨率:" + std::to_string(res.width) + " x " + std::to_string(res.height) +
                       " 屏幕宽:" + std::to_string(w) + " 屏幕高:" + std::to_string(h) +
                       " dpi:" + std::to_string(platform::Screen::dpi()));
  const platform::Vector2 size{static_cast<float>(w - 20), h * 0.5f};
  platform::Debug::Log("ScrollView大小为:" + std::to_string(size.x) + " x " + std::to_string(size.y));

  std::weak_ptr<Ptest> self = std::static_pointer_cast<Ptest>(shared_from_this());
  if (auto grid = ScroolTest::Instance()) {
    grid->InitScrollview(Captions(), {static_cast<float>(w / 2), static_cast<float>(h / 3), 0}, size,
                         {(w - 20 - 10) * 0.5f, 100});
    grid->ButtonBeClickEvent.Add([self](int idx, const std::string& name) {
      if (auto p = self.lock()) p->ButtonBeClickEvent(idx, name);
    });
  } else {
    platform::Debug::LogError("Ptest: no ScroolTest in the scene");
  }

  DorvishMobile::InitializeSdk();
  DorvishMobile::withLogDebug(true);
  DorvishMobileServicesBase::InitManager();

  // Handlers outlive the screen on the hubs (kept across loads); they fall
  // silent once it is gone.
  if (auto hub = DorvishMobileManger::Instance()) {
    for (const auto& line : HubLines()) {
      if (!line.event) continue;
      (hub.get()->*line.event).Add([self, label = std::string(line.label), secret = line.secret](const Text& t) {
        if (!self.expired()) platform::Debug::Log(label + (secret ? Secret(t) : T(t)));
      });
    }
    hub->MOnAdLoadedEvent.Add([self](const Text& t, float) {
      if (!self.expired()) platform::Debug::Log("MOnAdLoadedEvent--" + T(t));
    });
    hub->MOnRewardedVideoReceivedRewardEvent.Add([self](const Text& t, const std::string&, float) {
      if (!self.expired()) platform::Debug::Log("MOnRewardedVideoReceivedRewardEvent--" + T(t));
    });
    for (auto ev : {&Hub::MOnAdFailedEvent, &Hub::MOnInterstitialFailedEvent, &Hub::MOnRewardedVideoFailedEvent,
                    &Hub::MOnAppOpenAdFailedEvent}) {
      (hub.get()->*ev).Add([self](const Text& t, const std::string&) {
        if (!self.expired()) platform::Debug::Log("MOnAdFailedEvent--" + T(t));
      });
    }
    hub->MhasRewardedVideoEvent.Add([self](const nlohmann::ordered_json& dict) {
      if (self.expired() || !dict.is_object()) return;
      for (const auto& [name, value] : dict.items()) {
        const std::string v = value.is_string() ? value.get<std::string>() : value.dump();
        platform::Debug::Log(name + "的值" + v);
        const bool has = DorvishMobile::_HasRewardedVideo(Text(name));
        platform::Debug::Log(name + "---" + (has ? "True" : "False"));
      }
    });
  }
  if (auto services = DorvishMobileServicesManger::Instance()) {
    for (const auto& line : ServicesLines()) {
      (services.get()->*line.event).Add([self, label = std::string(line.label), secret = line.secret](const Text& t) {
        if (!self.expired()) platform::Debug::Log(label + (secret ? Secret(t) : T(t)));
      });
    }
  }

  DorvishMobile::_querySkuDetail(TestProducts());
  DorvishMobile::_GetADID();
}

void Ptest::ButtonBeClickEvent(int, const std::string& btnName) {
  platform::Debug::Log("ButtonBeClickEvent--" + btnName);
  for (const auto& b : Buttons()) {
    if (b.caption == btnName) {
      b.action(*this);
      return;
    }
  }
}

void Ptest::ShareScreenshot() { StartCoroutine(Screenshot(std::static_pointer_cast<Ptest>(shared_from_this()))); }
