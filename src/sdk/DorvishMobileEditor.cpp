#include "sdk/DorvishMobileEditor.h"

#include <memory>

#include "platform/Log.h"
#include "platform/Routine.h"
#include "sdk/DorvishMobileManger.h"

namespace {
platform::Routine NextFrame(std::function<void()> action) {
  co_yield nullptr;
  action();
}

// The hub of the moment; a fake callback whose hub died raises nothing.
template <class F>
std::function<void()> OnHub(F raise) {
  return [raise] {
    if (auto hub = DorvishMobileManger::Instance()) raise(*hub);
  };
}
}  // namespace

void DorvishMobileEditor::WaitOneFrame(std::function<void()> action) {
  SetUp();
  auto hub = DorvishMobileManger::Instance();
  if (!hub) return;
  hub->StartCoroutine(NextFrame(std::move(action)));
}

void DorvishMobileEditor::_LoadRewardedVideoAd() {
  platform::Debug::Log("_LoadRewardedVideoAd");
  WaitOneFrame(OnHub([](DorvishMobileManger& h) { h.MOnRewardedVideoLoadedEvent(std::string("_LoadRewardedVideoAd")); }));
}

void DorvishMobileEditor::_ShowRewardedVideoAd() {
  platform::Debug::Log("_ShowRewardedVideoAd");
  WaitOneFrame(OnHub([](DorvishMobileManger& h) {
    h.MOnRewardedVideoShownEvent(std::string());
    WaitOneFrame(OnHub([](DorvishMobileManger& h2) {
      h2.EmitRewardedVideoReceivedRewardEvent(std::string());
      h2.MOnRewardedVideoClosedEvent(std::string());
    }));
  }));
}

void DorvishMobileEditor::_LoadInterstitialAd() {
  platform::Debug::Log("_LoadInterstitialAd");
  WaitOneFrame(OnHub([](DorvishMobileManger& h) { h.MOnInterstitialLoadedEvent(std::string("_LoadInterstitialAd")); }));
}

void DorvishMobileEditor::_ShowInterstitialAd() {
  platform::Debug::Log("_ShowInterstitialAd");
  WaitOneFrame(OnHub([](DorvishMobileManger& h) {
    h.MOnInterstitialShownEvent(std::string());
    WaitOneFrame(OnHub([](DorvishMobileManger& h2) { h2.MOnInterstitialDismissedEvent(std::string()); }));
  }));
}

void DorvishMobileEditor::_LoadAndShowBannerAd(AdPosition adPostion) {
  platform::Debug::Log("_LoadAndShowBannerAd--" + Name(adPostion));
}

void DorvishMobileEditor::_querySkuDetail(const std::vector<std::string>& skus) {
  nlohmann::ordered_json j = skus;
  platform::Debug::Log(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void DorvishMobileEditor::_showFeedBackHtml(std::nullptr_t) { platform::Debug::Log("null###"); }

void DorvishMobileEditor::_showFeedBackHtml(const TextDict& lable) {
  platform::Debug::Log(DorvishPayload::WriteObject(lable) + "###");
}
