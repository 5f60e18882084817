#include "platform/TimedHook.h"

#include "platform/Runtime.h"

namespace platform {

void TimedHook::Attach(std::function<void()> step) {
  Detach();
  id_ = Runtime::Current().AddPhaseHook(Phase::Timed, std::move(step));
}

void TimedHook::Detach() {
  if (id_ == 0) return;
  if (auto* rt = Runtime::CurrentOrNull()) rt->RemoveHook(id_);
  id_ = 0;
}

}  // namespace platform
