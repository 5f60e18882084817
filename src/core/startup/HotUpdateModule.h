#pragma once
// The loading-screen facade: forwards to the update screen. The update
// check below start-up reaches it through its loading-screen port.

#include <cstdint>
#include <functional>
#include <string>

#include "core/Singleton.h"
#include "hotupdate/StartupPort.h"

namespace Quor {

class HotUpdateModule : public Singleton<HotUpdateModule>, public HotUpdate::LoadingScreen {
 public:
  void OpenLoading();
  void CloseLoading();
  void SetLoadingTipUp(const std::string& tip) override;
  void SetLoadingTip(const std::string& key) override;
  void SetFXVisible(bool visible) override;
  void SetProgress(float percent);
  void SetLoadingPercent(float percent, int64_t finishedSize, int64_t totalSize) override;
  void SetTransferPercent(int transferred, int total) override;
  void SetFileCheckPercent(int transferred, int total) override;
  void AlertRetry(const std::string& tips, std::function<void()> action) override;
  void AlertUpdateApp() override;
};

}  // namespace Quor
