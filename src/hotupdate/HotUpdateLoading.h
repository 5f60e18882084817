#pragma once
// The update and loading screen: the "UIHotUpdate" panel under the main
// canvas, its tip lines, progress bar and effect, and the one-button alert.
// Everything is static; the widgets are found by path in Open and stay bound
// until the panel is destroyed. An installed UpdateScreenSink sees the same
// texts and progress between Open and Close, whether or not a panel exists.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hotupdate/UpdateScreenSink.h"
#include "platform/Routine.h"

namespace platform {
class Button;
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace platform

namespace Quor::HotUpdate {

class HotUpdateLoading {
 public:
  // The widgets, null until bound.
  static inline std::shared_ptr<platform::Transform> ui_trans;
  static inline std::shared_ptr<platform::Text> tip;
  static inline std::shared_ptr<platform::Text> tip_percent;
  static inline std::shared_ptr<platform::Slider> slider;
  static inline std::shared_ptr<platform::GameObject> ui_Alert;
  static inline std::shared_ptr<platform::Text> alert_Title;
  static inline std::shared_ptr<platform::Text> alert_Content;
  static inline std::shared_ptr<platform::Button> alert_OK;
  static inline std::shared_ptr<platform::Button> alert_Close;
  static inline std::shared_ptr<platform::Text> alert_OKTxt;
  static inline std::shared_ptr<platform::GameObject> fx;

  // Binds under the main canvas.
  static void Open();
  // Binds under the given canvas (the main canvas's transform in a run).
  static void Open(const std::shared_ptr<platform::Transform>& canvas);
  static void Close();
  static void SetLoadingTipUp(const std::string& tip_str);
  static void SetLoadingTip(const std::string& tip_key);
  static void SetFXVisible(bool visible);
  static void SetProgress(float percent);
  static void SetLoadingPercent(float percent, long long finishedSize, long long totalSize);
  static void SetTransferPercent(int transferred, int total);
  static void SetFileCheckPercent(int transferred, int total);
  static void AlertRetry(const std::string& tips, std::function<void()> action);
  static void AlertUpdateApp(const std::string& shopUrl);
  // Shows the retry alert, waits until it is pressed, then runs `callback`
  // to its end; ends at once while no panel is bound.
  static platform::Routine AlertRetryEnumerator(std::string tips, std::shared_ptr<platform::IRoutine> callback);

  // Files of the running download, for the headless display's line (the
  // widgets show only sizes).
  static void ReportFileCount(int finished, int total);

  // The presenter beside the widgets; held weakly, so it goes with its owner.
  static void SetSink(std::weak_ptr<UpdateScreenSink> sink);

  // True while the panel is bound and alive.
  static bool Bound();

  // The alert, for a presenter without a pointer (the headless run):
  // whether one waits for its button (with widgets or without), and a press
  // of that button (without widgets, what the button would do).
  static bool AlertShown();
  static bool PressAlertButton();

  // What the screen was last asked to show (widgets or not).
  struct State {
    bool open = false;
    std::string tipUp;
    std::string tip;
    bool fxVisible = false;
    float progress = 0;
    std::string alert;  // the last alert, "title: content"
    std::vector<std::string> calls;  // operation names in call order
  };
  static const State& Current();
  // Unbinds, forgets the state and the sink.
  static void ResetForTests();

 private:
  static std::string FormatSize(double download, double total);
  static std::string FormatPercent(double percent);
  static void ShowAlert(const std::string& title, const std::string& content, const std::string& button);
  static bool RequireOpen(const char* operation);
  static void Report(LoadingProgress progress);
  static void SetBar(float value);
  static void SetUpperTip(const std::string& text);
  static void Unbind();
};

}  // namespace Quor::HotUpdate
