#pragma once
// The handle of a routine running on a component. Yielding the handle from
// another routine waits until it has finished.

#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {

class MonoBehaviour;

class Coroutine : public Object, public AsyncOperation {
  QUOR_OBJECT(platform::Coroutine, "Engine.Coroutine", Object)
 public:
  bool IsDone() const override { return finished_; }
  float Progress() const override { return finished_ ? 1.0f : 0.0f; }
  bool IsFinished() const { return finished_; }
  // True once StopCoroutine cut the routine off; a nested routine it was
  // waiting on may still be running to its end.
  bool IsStopped() const { return stopped_; }
  MonoBehaviour* OwnerComponent() const { return owner_; }
  // Innermost routine first is the last entry.
  const std::vector<std::shared_ptr<IRoutine>>& Chain() const { return chain_; }

 private:
  friend class RoutineScheduler;
  enum class Wait { None, NextFrame, EndOfFrame, FixedStep, Seconds, Realtime, Operation };

  // What a frame pass reads of every routine comes first, next to the
  // innermost routine, so passing over a waiting routine touches one line.
  Wait wait_ = Wait::None;
  bool finished_ = false;
  bool stopped_ = false;
  bool stepping_ = false;  // inside a step of the innermost routine
  int yieldFrame_ = 0;
  IRoutine* top_ = nullptr;  // chain_.back(), kept beside the flags
  // A chain dropped while its innermost routine was stepping; released once
  // the step has returned.
  std::vector<std::shared_ptr<IRoutine>> dropped_;
  std::vector<std::shared_ptr<IRoutine>> chain_;
  MonoBehaviour* owner_ = nullptr;
  std::shared_ptr<AsyncOperation> op_;
  double deadline_ = 0;
  int dueFrame_ = 0;             // end-of-frame waits
  unsigned long long fixedStepAtYield_ = 0;
};

}  // namespace platform
