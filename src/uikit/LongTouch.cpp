#include "uikit/LongTouch.h"

#include "platform/Routine.h"

namespace Oskrel {

void LongTouch::Describe(platform::TypeBuilder<LongTouch>& b) {
  b.DisallowMultiple();
  b.Field("HoldTime", &LongTouch::HoldTime)
      .Field("Interval", &LongTouch::Interval)
      .Field("EnableOneTouch", &LongTouch::EnableOneTouch);
}

platform::Routine LongTouch::Watch(std::weak_ptr<LongTouch> self, float hold, float interval) {
  co_yield platform::WaitForSecondsRealtime{hold};
  while (true) {
    auto t = self.lock();
    if (platform::IsNull(t)) co_return;
    ++t->touchCount_;
    t->OnTouch.Invoke();
    t.reset();
    co_yield platform::WaitForSecondsRealtime{interval};
  }
}

void LongTouch::Press() {
  // A second press restarts the watch: never two routines.
  if (watchTouch_) StopAllCoroutines();
  touchCount_ = 0;
  watchTouch_ = true;
  StartCoroutine(Watch(std::static_pointer_cast<LongTouch>(shared_from_this()), HoldTime, Interval));
}

void LongTouch::Release() {
  if (!watchTouch_) return;
  watchTouch_ = false;
  StopAllCoroutines();
  if (EnableOneTouch && touchCount_ == 0) OnTouch.Invoke();
}

void LongTouch::OnPointerDown(platform::PointerEventData&) { Press(); }
void LongTouch::OnPointerUp(platform::PointerEventData&) { Release(); }
void LongTouch::OnPointerExit(platform::PointerEventData&) { Release(); }

}  // namespace Oskrel
