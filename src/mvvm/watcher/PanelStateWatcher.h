#pragma once
// Puts a screen's root panel through the states the scripts' screen manager
// asks for: enter (on top, Lua component on, input on, visible, enter clip),
// leave (Lua component off, input off, leave clip, then invisible), show
// (visible and interactable at once) and hide (input off, leave clip, then
// invisible). Invisible is alpha 0 and moved by Offset, never inactive.

#include <functional>
#include <memory>

#include "mvvm/INotifyValueChanged.h"
#include "mvvm/ViewWatcher.h"
#include "platform/Delegate.h"
#include "platform/Math.h"

namespace platform {
class CanvasGroup;
class GraphicRaycaster;
}  // namespace platform

namespace Oskrel::MVVM::Watcher {

class PanelStateWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::PanelStateWatcher, "Oskrel.MVVM.Watcher.PanelStateWatcher", ViewWatcher)
 public:
  enum class PanelState { kEnter = 1, kLeave = 2, kShow = 3, kHide = 4 };

  static void Describe(platform::TypeBuilder<PanelStateWatcher>& b) { b.DisallowMultiple(); }

  // Where every hidden panel sits, from its first-state position.
  static inline platform::Vector3 Offset{0, 0, 0};

  platform::Event<void()> OnEnter;
  platform::Event<void()> OnLeave;
  platform::Event<void()> OnHide;

  // Unknown states are ignored.
  void OnValueChanged(int state);

 private:
  void FirstUse();
  void Enter();
  void Leave();
  void Hide();
  void SetVisible(bool visible);
  void SetInteractable(bool interactable);
  // Plays the direction's clip of the panel's PanelAnimPlayer; the
  // completion runs at its end, or at once when there is nothing to play.
  void PlayClip(bool enter, std::function<void()> completion);
  // Makes the panel invisible unless a newer state came since `serial`.
  std::function<void()> HideAfter(unsigned serial);

  bool used_ = false;
  platform::Vector3 originPosition_{0, 0, 0};
  std::shared_ptr<platform::CanvasGroup> canvasGroup_;
  std::shared_ptr<platform::GraphicRaycaster> graphicRaycaster_;
  // Numbers the states received: a leave or hide completing after a newer
  // state must not hide the panel again.
  unsigned stateSerial_ = 0;
};

}  // namespace Oskrel::MVVM::Watcher
