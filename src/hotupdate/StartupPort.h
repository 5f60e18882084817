#pragma once
// What the update check and the update screen need of start-up, which sits
// above them. Start-up installs the port when it wakes; with none installed
// (the update code run on its own) every call up is skipped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Transform;
}

namespace Quor::HotUpdate {

// The loading-screen facade the update check reports to.
class LoadingScreen {
 public:
  virtual ~LoadingScreen() = default;
  virtual void SetLoadingTipUp(const std::string& tip) = 0;
  virtual void SetLoadingTip(const std::string& key) = 0;
  virtual void SetFXVisible(bool visible) = 0;
  virtual void SetLoadingPercent(float percent, int64_t finishedSize, int64_t totalSize) = 0;
  virtual void SetTransferPercent(int transferred, int total) = 0;
  virtual void SetFileCheckPercent(int transferred, int total) = 0;
  virtual void AlertRetry(const std::string& tips, std::function<void()> action) = 0;
  virtual void AlertUpdateApp() = 0;
};

class StartupPort {
 public:
  virtual ~StartupPort() = default;

  // The loading screen; null: no loading screen, every use skipped.
  virtual LoadingScreen* Screen() = 0;
  virtual void GotoGame() = 0;
  virtual void FinishHotUpdate() = 0;
  virtual std::string AnalyticsAppId() = 0;
  // The canvas the update screen's widgets sit under; null when none.
  virtual std::shared_ptr<platform::Transform> Canvas() = 0;
  // The update timing the scripts read back.
  virtual float UpdateStartTs() = 0;
  virtual void SetUpdateStartTs(float ts) = 0;
  virtual void SetUpdateSize(float bytes) = 0;

  static void Install(StartupPort* port) { current_ = port; }
  static StartupPort* Current() { return current_; }
  // The installed port's screen, or null.
  static LoadingScreen* CurrentScreen() { return current_ ? current_->Screen() : nullptr; }

 private:
  static inline StartupPort* current_ = nullptr;
};

}  // namespace Quor::HotUpdate
