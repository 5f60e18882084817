#pragma once
// Action watchers over clicks that can cool down: with OpenCooldown on, a
// click that reached Callback ignores further clicks for cooldownTime real
// seconds. The end of a cooldown is the message "ResetCooldown" sent to the
// whole object, so any component there answering it ends it. An error in
// Callback leaves before the cooldown is set.

#include <memory>
#include <string>

#include "mvvm/watcher/EventWatcher.h"
#include "platform/Coroutine.h"
#include "platform/ui/Button.h"
#include "uigraphics/TextHyperlink.h"

namespace Oskrel::MVVM::Watcher {

class ButtonClickWatcher : public ActionComponentWatcher<platform::Button> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ButtonClickWatcher, "Oskrel.MVVM.Watcher.ButtonClickWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ButtonClickWatcher>& b);

  bool OpenCooldown = false;
  float cooldownTime = 0.5f;
  void ResetCooldown() { _isCooldown = false; }
  // Test view: a cooldown is running.
  bool IsCoolingDown() const { return _isCooldown; }

 protected:
  void OnBind(platform::Button& b) override;
  void OnDisable() override { _isCooldown = false; }

 private:
  void OnClick();
  bool _isCooldown = false;
  std::shared_ptr<platform::Coroutine> _cooldownRoutine;
};

// Called with the clicked link's target and visible text.
class TextHyperlinkClickWatcher
    : public ActionComponentWatcher<Hyperlink::TextHyperlink, std::string, std::string> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::TextHyperlinkClickWatcher, "Oskrel.MVVM.Watcher.TextHyperlinkClickWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<TextHyperlinkClickWatcher>& b);

  bool OpenCooldown = false;
  float cooldownTime = 0.5f;
  void ResetCooldown() { _isCooldown = false; }
  bool IsCoolingDown() const { return _isCooldown; }

 protected:
  void OnBind(Hyperlink::TextHyperlink& t) override;
  void OnDisable() override { _isCooldown = false; }

 private:
  void OnClick(const std::string& link, const std::string& text);
  bool _isCooldown = false;
};

}  // namespace Oskrel::MVVM::Watcher
