#pragma once
// The loading-screen facade: forwards to the update screen.

#include <cstdint>
#include <functional>
#include <string>

#include "core/Singleton.h"

namespace Quor {

class HotUpdateModule : public Singleton<HotUpdateModule> {
 public:
  void OpenLoading();
  void CloseLoading();
  void SetLoadingTipUp(const std::string& tip);
  void SetLoadingTip(const std::string& key);
  void SetFXVisible(bool visible);
  void SetProgress(float percent);
  void SetLoadingPercent(float percent, int64_t finishedSize, int64_t totalSize);
  void SetTransferPercent(int transferred, int total);
  void SetFileCheckPercent(int transferred, int total);
  void AlertRetry(const std::string& tips, std::function<void()> action);
  void AlertUpdateApp();
};

}  // namespace Quor
