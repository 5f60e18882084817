#pragma once
// The update screen's operations. Until the screen's widgets exist the
// state is kept here, so callers and tests see what the screen would show.

#include <functional>
#include <string>
#include <vector>

namespace Quor::HotUpdate {

class HotUpdateLoading {
 public:
  static void Open();
  static void Close();
  static void SetLoadingTipUp(const std::string& tip);
  static void SetLoadingTip(const std::string& key);
  static void SetFXVisible(bool visible);
  static void SetProgress(float percent);
  static void SetLoadingPercent(float percent, long long finishedSize, long long totalSize);
  static void SetTransferPercent(int transferred, int total);
  static void SetFileCheckPercent(int transferred, int total);
  static void AlertRetry(const std::string& tips, std::function<void()> action);
  static void AlertUpdateApp(const std::string& storeUrl);

  struct State {
    bool open = false;
    std::string tipUp;
    std::string tip;
    bool fxVisible = false;
    float progress = 0;
    std::vector<std::string> calls;  // operation names in call order
  };
  static const State& Current();
  static void ResetForTests();
};

}  // namespace Quor::HotUpdate
