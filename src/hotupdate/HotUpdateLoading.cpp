#include "hotupdate/HotUpdateLoading.h"

#include <cctype>
#include <cstdint>
#include <string_view>

#include "core/utils/DeviceUtils.h"
#include "hotupdate/ProgressText.h"
#include "hotupdate/StartupPort.h"
#include "locale/Localization.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Quor::HotUpdate {

namespace {

struct Screen {
  HotUpdateLoading::State state;
  bool everOpened = false;
  std::weak_ptr<UpdateScreenSink> sink;
  int downloadFilesDone = 0;
  int downloadFilesTotal = 0;
  // An alert waiting for its button, with what the button does when the
  // panel has no widgets to press (the headless run).
  bool alertPending = false;
  std::function<void()> alertAction;
  bool alertDismisses = false;  // retry hides the alert; the store link does not
};
Screen& S() {
  static Screen s;
  return s;
}

std::shared_ptr<UpdateScreenSink> Sink() { return S().state.open ? S().sink.lock() : nullptr; }

// A missing key shows no text.
std::string L(const std::string& key) { return Oskrel::Locale::Localization::Get(key).value_or(""); }
std::string L(const std::string& key, const Oskrel::Locale::FormatArgs& args) {
  return Oskrel::Locale::Localization::Get(key, args).value_or("");
}

std::shared_ptr<platform::Transform> At(const std::shared_ptr<platform::Transform>& root, std::string_view path) {
  return platform::IsNull(root) ? nullptr : root->Find(path);
}

template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> found, std::string_view path) {
  if (!found)
    platform::Debug::LogError("HotUpdateLoading.Open: no " + std::string(T::StaticType().name) + " at \"" +
                              std::string(path) + "\"");
  return found;
}

// First component of the type on or under `path`: the panel may still be
// hidden when it is bound, so inactive objects count.
template <class T>
std::shared_ptr<T> Under(const std::shared_ptr<platform::Transform>& root, std::string_view path) {
  auto t = At(root, path);
  return Required(t ? t->gameObject()->GetComponentInChildren<T>(true) : nullptr, path);
}

template <class T>
std::shared_ptr<T> On(const std::shared_ptr<platform::Transform>& root, std::string_view path) {
  auto t = At(root, path);
  return Required(t ? t->gameObject()->GetComponent<T>() : nullptr, path);
}

std::shared_ptr<platform::GameObject> ObjectAt(const std::shared_ptr<platform::Transform>& root,
                                               std::string_view path) {
  auto t = At(root, path);
  if (!t) platform::Debug::LogError("HotUpdateLoading.Open: no object at \"" + std::string(path) + "\"");
  return t ? t->gameObject() : nullptr;
}

void SetText(const std::shared_ptr<platform::Text>& text, const std::string& value) {
  if (!platform::IsNull(text)) text->SetText(value);
}

void SetActive(const std::shared_ptr<platform::GameObject>& go, bool active) {
  if (!platform::IsNull(go)) go->SetActive(active);
}

// Real division; nothing to do counts as done.
float Fraction(int done, int total) { return total == 0 ? 1.0f : static_cast<float>(static_cast<double>(done) / total); }

bool OpenableStoreUrl(std::string_view url) {
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme;
  for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https" || scheme == "market";
}

}  // namespace

bool HotUpdateLoading::Bound() { return !platform::IsNull(ui_trans); }

void HotUpdateLoading::SetSink(std::weak_ptr<UpdateScreenSink> sink) { S().sink = std::move(sink); }

const HotUpdateLoading::State& HotUpdateLoading::Current() { return S().state; }

void HotUpdateLoading::ResetForTests() {
  S() = Screen{};
  Unbind();
}

void HotUpdateLoading::Unbind() {
  ui_trans.reset();
  tip.reset();
  tip_percent.reset();
  slider.reset();
  ui_Alert.reset();
  alert_Title.reset();
  alert_Content.reset();
  alert_OK.reset();
  alert_Close.reset();
  alert_OKTxt.reset();
  fx.reset();
}

void HotUpdateLoading::Open() {
  auto* port = StartupPort::Current();
  auto canvas = port ? port->Canvas() : nullptr;
  if (!canvas) platform::Debug::LogWarning("HotUpdateLoading.Open: no main canvas, the screen has no widgets");
  Open(canvas);
}

void HotUpdateLoading::Open(const std::shared_ptr<platform::Transform>& canvas) {
  auto& s = S();
  s.state.calls.push_back("Open");
  s.everOpened = true;
  s.state.open = true;
  s.downloadFilesDone = s.downloadFilesTotal = 0;
  if (auto sink = Sink()) sink->OnOpen();

  Unbind();
  ui_trans = At(canvas, "UIHotUpdate");
  if (!ui_trans) {
    // A headless run has no start scene panel: the sink alone shows the screen.
    if (canvas) platform::Debug::LogWarning("HotUpdateLoading.Open: no \"UIHotUpdate\" under the main canvas");
    return;
  }
  tip = Under<platform::Text>(ui_trans, "text_tip");
  tip_percent = Under<platform::Text>(ui_trans, "text_speed");
  slider = Under<platform::Slider>(ui_trans, "Slider");
  ui_trans->gameObject()->SetActive(true);

  ui_Alert = ObjectAt(ui_trans, "UIPop");
  if (ui_Alert) {
    auto pop = ui_Alert->transform();
    alert_Title = On<platform::Text>(pop, "Bg/Title/Title");
    alert_Content = On<platform::Text>(pop, "Bg/Content/Text");
    alert_OK = On<platform::Button>(pop, "Bg/LayoutButton/OK");
    alert_Close = On<platform::Button>(pop, "Bg/Title/BtClose");
    alert_OKTxt = On<platform::Text>(pop, "Bg/LayoutButton/OK/Text");
  }
  fx = ObjectAt(ui_trans, "Slider/Background/FX");
}

bool HotUpdateLoading::RequireOpen(const char* operation) {
  if (!S().everOpened) {
    platform::Debug::LogError(std::string("HotUpdateLoading.") + operation + " before Open: the screen is not bound");
    return false;
  }
  return Bound();
}

void HotUpdateLoading::Close() {
  auto& s = S();
  s.state.calls.push_back("Close");
  if (auto sink = Sink()) sink->OnClose();
  s.state.open = false;
  if (RequireOpen("Close")) ui_trans->gameObject()->SetActive(false);
}

void HotUpdateLoading::SetLoadingTipUp(const std::string& tip_str) {
  S().state.calls.push_back("SetLoadingTipUp");
  SetUpperTip(tip_str);
}

void HotUpdateLoading::SetUpperTip(const std::string& text) {
  S().state.tipUp = text;
  if (Bound()) SetText(tip_percent, text);
}

void HotUpdateLoading::SetLoadingTip(const std::string& tip_key) {
  S().state.calls.push_back("SetLoadingTip");
  std::string text = L(tip_key);
  S().state.tip = text;
  if (auto sink = Sink()) sink->OnTip(text);
  if (Bound()) SetText(tip, text);
}

void HotUpdateLoading::SetFXVisible(bool visible) {
  S().state.calls.push_back("SetFXVisible");
  S().state.fxVisible = visible;
  if (RequireOpen("SetFXVisible")) SetActive(fx, visible);
}

void HotUpdateLoading::SetProgress(float percent) {
  S().state.calls.push_back("SetProgress");
  SetBar(percent);
  Report({LoadingProgress::Kind::Plain, percent, 0, 0, 0, 0, {}});
}

void HotUpdateLoading::SetBar(float value) {
  S().state.progress = value;
  if (Bound() && !platform::IsNull(slider)) slider->SetValue(value);
}

void HotUpdateLoading::Report(LoadingProgress progress) {
  if (auto sink = Sink()) sink->OnProgress(progress);
}

void HotUpdateLoading::SetLoadingPercent(float percent, long long finishedSize, long long totalSize) {
  S().state.calls.push_back("SetLoadingPercent");
  SetBar(percent);
  std::string size = FormatSize(static_cast<double>(finishedSize), static_cast<double>(totalSize));
  SetUpperTip(L("show_update", {size}));
  Report({LoadingProgress::Kind::Download, percent, finishedSize, totalSize, S().downloadFilesDone,
          S().downloadFilesTotal, size});
}

void HotUpdateLoading::ReportFileCount(int finished, int total) {
  S().downloadFilesDone = finished;
  S().downloadFilesTotal = total;
}

void HotUpdateLoading::SetTransferPercent(int transferred, int total) {
  S().state.calls.push_back("SetTransferPercent");
  float f = Fraction(transferred, total);
  SetBar(f);
  SetUpperTip(L("show_transfer", {std::int64_t{transferred}, std::int64_t{total}}));
  Report({LoadingProgress::Kind::Transfer, f, 0, 0, transferred, total, {}});
}

void HotUpdateLoading::SetFileCheckPercent(int transferred, int total) {
  S().state.calls.push_back("SetFileCheckPercent");
  float f = Fraction(transferred, total);
  SetBar(f);
  SetUpperTip(L("show_check", {FormatPercent(total == 0 ? 1.0 : static_cast<double>(transferred) / total)}));
  Report({LoadingProgress::Kind::Check, f, 0, 0, transferred, total, {}});
}

std::string HotUpdateLoading::FormatSize(double download, double total) {
  ByteUnit u = UnitFor(total);
  return platform::NumberFormat::Fixed(download / u.divisor, 2) + u.suffix + "/" +
         platform::NumberFormat::Fixed(total / u.divisor, 2) + u.suffix;
}

std::string HotUpdateLoading::FormatPercent(double percent) {
  return platform::NumberFormat::Int(WholePercent(percent)) + "%";
}

void HotUpdateLoading::ShowAlert(const std::string& title, const std::string& content, const std::string& button) {
  S().state.alert = title.empty() ? content : title + ": " + content;
  if (auto sink = Sink()) sink->OnAlert(title, content);
  SetActive(ui_Alert, true);
  SetText(alert_Title, title);
  SetText(alert_Content, content);
  SetText(alert_OKTxt, button);
}

bool HotUpdateLoading::AlertShown() { return S().alertPending; }

bool HotUpdateLoading::PressAlertButton() {
  Screen& s = S();
  if (!s.alertPending) return false;
  if (Bound() && !platform::IsNull(alert_OK) && !platform::IsNull(ui_Alert) && ui_Alert->activeSelf()) {
    alert_OK->Press();
    return true;
  }
  auto action = s.alertAction;
  if (s.alertDismisses) {
    s.alertPending = false;
    s.alertAction = nullptr;
  }
  if (action) action();
  return true;
}

void HotUpdateLoading::AlertRetry(const std::string& tips, std::function<void()> action) {
  S().state.calls.push_back("AlertRetry");
  S().alertPending = true;
  S().alertAction = action;
  S().alertDismisses = true;
  if (!RequireOpen("AlertRetry")) {
    S().state.alert = L("update_error").empty() ? tips : L("update_error") + ": " + tips;
    if (auto sink = Sink()) sink->OnAlert(L("update_error"), tips);
    return;
  }
  ShowAlert(L("update_error"), tips, L("main_retry"));
  if (platform::IsNull(alert_OK)) return;
  alert_OK->onClick().RemoveAllListeners();
  alert_OK->onClick().AddListener([action = std::move(action)] {
    S().alertPending = false;
    S().alertAction = nullptr;
    SetActive(ui_Alert, false);
    if (!platform::IsNull(alert_OK)) alert_OK->onClick().RemoveAllListeners();
    if (action) action();
  });
}

void HotUpdateLoading::AlertUpdateApp(const std::string& shopUrl) {
  S().state.calls.push_back("AlertUpdateApp");
  auto openStore = [shopUrl] {
    if (Quor::Utils::DeviceUtils::GetPlatformStr() != "ANDROID") return;
    // The address comes from the update server: only web and store links.
    if (!OpenableStoreUrl(shopUrl)) {
      platform::Debug::LogWarning("AlertUpdateApp refused url scheme");
      return;
    }
    platform::Application::OpenURL(shopUrl);
  };
  S().alertPending = true;
  S().alertAction = openStore;
  S().alertDismisses = false;
  if (!RequireOpen("AlertUpdateApp")) {
    S().state.alert = L("force_update").empty() ? L("update_app") : L("force_update") + ": " + L("update_app");
    if (auto sink = Sink()) sink->OnAlert(L("force_update"), L("update_app"));
    return;
  }
  ShowAlert(L("force_update"), L("update_app"), L("btn_update"));
  if (platform::IsNull(alert_OK)) return;
  alert_OK->onClick().RemoveAllListeners();
  alert_OK->onClick().AddListener(openStore);
}

platform::Routine HotUpdateLoading::AlertRetryEnumerator(std::string tips,
                                                         std::shared_ptr<platform::IRoutine> callback) {
  if (!Bound()) co_return;
  auto waiting = std::make_shared<bool>(true);
  AlertRetry(tips, [waiting] { *waiting = false; });
  while (*waiting) co_yield nullptr;
  if (callback) co_yield callback;
}

}  // namespace Quor::HotUpdate
