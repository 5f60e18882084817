#pragma once
// Press and hold: after HoldTime real seconds held it raises OnTouch, then
// again every Interval. A press released before the first repeat raises
// once when EnableOneTouch is set. One press is watched at a time.

#include "platform/ComponentRegistry.h"
#include "platform/Delegate.h"
#include "platform/MonoBehaviour.h"
#include "platform/ui/EventSystem.h"

namespace Oskrel {

class LongTouch : public platform::MonoBehaviour,
                  public platform::IPointerDownHandler,
                  public platform::IPointerUpHandler,
                  public platform::IPointerExitHandler {
  QUOR_OBJECT(Oskrel::LongTouch, "Oskrel.LongTouch", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<LongTouch>& b);

  float HoldTime = 0.4f;
  float Interval = 0.05f;
  bool EnableOneTouch = true;
  platform::Event<void()> OnTouch;

  void OnPointerDown(platform::PointerEventData& e) override;
  void OnPointerUp(platform::PointerEventData& e) override;
  void OnPointerExit(platform::PointerEventData& e) override;
  // The same, for scripts and tests without an event.
  void Press();
  void Release();

  bool Watching() const { return watchTouch_; }
  int TouchCount() const { return touchCount_; }

 private:
  static platform::Routine Watch(std::weak_ptr<LongTouch> self, float hold, float interval);
  bool watchTouch_ = false;
  int touchCount_ = 0;
};

}  // namespace Oskrel
