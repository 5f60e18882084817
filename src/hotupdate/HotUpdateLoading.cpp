#include "hotupdate/HotUpdateLoading.h"

#include "platform/Application.h"

namespace Quor::HotUpdate {

namespace {
HotUpdateLoading::State& S() {
  static HotUpdateLoading::State s;
  return s;
}
}  // namespace

const HotUpdateLoading::State& HotUpdateLoading::Current() { return S(); }
void HotUpdateLoading::ResetForTests() { S() = State{}; }

void HotUpdateLoading::Open() {
  S().open = true;
  S().calls.push_back("Open");
}
void HotUpdateLoading::Close() {
  S().open = false;
  S().calls.push_back("Close");
}
void HotUpdateLoading::SetLoadingTipUp(const std::string& tip) {
  S().tipUp = tip;
  S().calls.push_back("SetLoadingTipUp");
}
void HotUpdateLoading::SetLoadingTip(const std::string& key) {
  S().tip = key;
  S().calls.push_back("SetLoadingTip");
}
void HotUpdateLoading::SetFXVisible(bool visible) {
  S().fxVisible = visible;
  S().calls.push_back("SetFXVisible");
}
void HotUpdateLoading::SetProgress(float percent) {
  S().progress = percent;
  S().calls.push_back("SetProgress");
}
void HotUpdateLoading::SetLoadingPercent(float percent, long long, long long) {
  S().progress = percent;
  S().calls.push_back("SetLoadingPercent");
}
void HotUpdateLoading::SetTransferPercent(int, int) { S().calls.push_back("SetTransferPercent"); }
void HotUpdateLoading::SetFileCheckPercent(int, int) { S().calls.push_back("SetFileCheckPercent"); }
void HotUpdateLoading::AlertRetry(const std::string&, std::function<void()>) { S().calls.push_back("AlertRetry"); }
void HotUpdateLoading::AlertUpdateApp(const std::string& storeUrl) {
  S().calls.push_back("AlertUpdateApp");
  if (!storeUrl.empty()) platform::Application::OpenURL(storeUrl);
}

}  // namespace Quor::HotUpdate
