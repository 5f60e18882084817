#pragma once
// Runs the routines started on components and the delayed calls by name.
// Each routine is a chain: the started routine and the nested routines it
// yielded, innermost last. Stepping is iterative: a yielded routine is
// pushed and stepped at once; when it ends its parent is stepped at once.

#include <memory>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Routine.h"

namespace platform {

class Runtime;
class MonoBehaviour;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Runtime& rt) : rt_(rt) {}

  // First step inside the call; null when the routine ended in it.
  std::shared_ptr<Coroutine> Start(MonoBehaviour& owner, std::shared_ptr<IRoutine> routine);
  // Cuts the started routine off; a nested routine it waits on runs to its end.
  void Stop(const MonoBehaviour& owner, const std::shared_ptr<Coroutine>& handle);
  void StopAll(const MonoBehaviour& owner);
  // Drops every routine and delayed call of the owner, nested ones included
  // (its object was deactivated, or it was destroyed).
  void Kill(const MonoBehaviour& owner);
  int Count(const MonoBehaviour& owner) const;
  size_t Count() const;

  void Invoke(MonoBehaviour& owner, const std::string& name, float delay, float repeatRate);
  void CancelInvoke(const MonoBehaviour& owner, const std::string* name);
  bool IsInvoking(const MonoBehaviour& owner, const std::string* name) const;

  // Frame phases.
  void RunFixedStep(unsigned long long stepIndex);
  void RunFrame(int frame);
  void RunEndOfFrame(int frame);
  void Compact();

 private:
  struct InvokeEntry {
    MonoBehaviour* owner;
    std::string name;
    double due;
    double rate;
    int callFrame;
    bool cancelled;
  };

  void Snapshot();
  void Advance(Coroutine& co);
  bool StepTop(Coroutine& co, IRoutine& top);
  void SetWait(Coroutine& co, const YieldValue& v);
  void Finish(Coroutine& co, bool reset);

  Runtime& rt_;
  std::vector<std::shared_ptr<Coroutine>> live_;
  // Each pass walks a snapshot of live_: a step may start routines. Plain
  // pointers: entries leave live_ only in Compact, between frames, so a
  // snapshot costs no reference counting per routine and frame.
  std::vector<Coroutine*> scratch_;
  // Whether a routine may be on a fixed-step or end-of-frame wait; those
  // passes skip their walk while none is.
  bool fixedStepWaits_ = false;
  bool endOfFrameWaits_ = false;
  // Routines finished since the last compaction; none means nothing to drop.
  size_t finishedSinceCompact_ = 0;
  std::vector<InvokeEntry> invokes_;
  std::vector<InvokeEntry> dueInvokes_;
};

}  // namespace platform
