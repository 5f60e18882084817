#include "platform/TimedHook.h"

#include "platform/Runtime.h"

namespace platform {

void TimedHook::Attach(std::function<void()> step) {
  Detach();
  runtime_ = &Runtime::Current();
  id_ = runtime_->AddPhaseHook(Phase::Timed, std::move(step));
}

void TimedHook::Detach() {
  if (id_ == 0) return;
  // A runtime that is gone took its hooks with it.
  if (Runtime::CurrentOrNull() == runtime_) runtime_->RemoveHook(id_);
  id_ = 0;
  runtime_ = nullptr;
}

}  // namespace platform
