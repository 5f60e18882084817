#include "platform/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MonoBehaviour.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

namespace platform {

namespace {
// Deadlines are sums of float deltas; this keeps ten 0.1 s frames at 1 s.
constexpr double kDeadlineSlack = 1e-6;

bool PastDeadline(double now, double deadline) { return now + kDeadlineSlack >= deadline; }

constexpr size_t kFetchAhead = 8;
}  // namespace

std::shared_ptr<Coroutine> RoutineScheduler::Start(MonoBehaviour& owner, std::shared_ptr<IRoutine> routine) {
  auto co = std::make_shared<Coroutine>();
  co->owner_ = &owner;
  co->top_ = routine.get();
  co->chain_.push_back(std::move(routine));
  live_.push_back(co);
  Advance(*co);
  if (co->finished_) return nullptr;
  return co;
}

void RoutineScheduler::Finish(Coroutine& co, bool reset) {
  if (co.finished_) return;
  co.finished_ = true;
  ++finishedSinceCompact_;
  auto chain = std::move(co.chain_);
  co.chain_.clear();
  co.top_ = nullptr;
  co.op_.reset();
  if (reset)
    for (auto& r : chain) {
      try {
        r->Reset();
      } catch (...) {
        // A routine that cannot reset is dropped all the same.
      }
    }
  // The innermost routine may be the one whose step ended the chain.
  if (co.stepping_)
    for (auto& r : chain) co.dropped_.push_back(std::move(r));
}

bool RoutineScheduler::StepTop(Coroutine& co, IRoutine& top) {
  // No reference is taken per step: a chain dropped during the step is kept
  // in dropped_ until the step has returned.
  const bool outer = co.stepping_;
  co.stepping_ = true;
  struct Release {
    Coroutine& co;
    bool outer;
    ~Release() {
      co.stepping_ = outer;
      if (!outer && !co.dropped_.empty()) {
        auto dropped = std::move(co.dropped_);
        co.dropped_.clear();
      }
    }
  } release{co, outer};
  rt_.RecordStep(co);
  return top.Step();
}

void RoutineScheduler::Advance(Coroutine& co) {
  while (!co.finished_ && co.top_) {
    IRoutine* top = co.top_;
    bool more = false;
    try {
      more = StepTop(co, *top);
    } catch (const std::exception& e) {
      Debug::LogError(e.what(), co.owner_);
      Finish(co, true);
      return;
    } catch (...) {
      Debug::LogError("routine step failed with an unknown exception", co.owner_);
      Finish(co, true);
      return;
    }
    if (co.finished_) return;  // stopped or dropped from inside its own step
    if (!more) {
      // The ended routine goes after its parent has been told.
      std::shared_ptr<IRoutine> ended = std::move(co.chain_.back());
      co.chain_.pop_back();
      if (co.chain_.empty()) {
        co.top_ = nullptr;
        Finish(co, false);
        return;
      }
      co.top_ = co.chain_.back().get();
      continue;  // the parent steps at once, in the same frame
    }
    YieldValue scratch;
    const YieldValue& v = PeekCurrent(*top, scratch);
    if (auto* nested = std::get_if<std::shared_ptr<IRoutine>>(&v)) {
      if (*nested) {
        co.top_ = nested->get();
        co.chain_.push_back(*nested);
        continue;
      }
    }
    SetWait(co, v);
    return;
  }
  if (!co.finished_ && co.chain_.empty()) Finish(co, false);
}

void RoutineScheduler::SetWait(Coroutine& co, const YieldValue& v) {
  const int frame = rt_.FrameNumber();
  // Between frames the frame number is the coming frame's, and that frame
  // already counts as "the next one".
  co.yieldFrame_ = rt_.InFrame() ? frame : frame - 1;
  co.op_.reset();
  co.wait_ = Coroutine::Wait::NextFrame;
  if (std::holds_alternative<WaitForEndOfFrame>(v)) {
    co.wait_ = Coroutine::Wait::EndOfFrame;
    endOfFrameWaits_ = true;
    Phase p = rt_.CurrentPhase();
    bool pastEndOfFrame = rt_.InFrame() && (p == Phase::EndOfFrame || p == Phase::Destroy);
    co.dueFrame_ = pastEndOfFrame ? frame + 1 : frame;
  } else if (std::holds_alternative<WaitForFixedUpdate>(v)) {
    co.wait_ = Coroutine::Wait::FixedStep;
    fixedStepWaits_ = true;
    co.fixedStepAtYield_ = rt_.FixedStepCount();
  } else if (auto* s = std::get_if<WaitForSeconds>(&v)) {
    co.wait_ = Coroutine::Wait::Seconds;
    co.deadline_ = Time::timeAsDouble() + s->seconds;
  } else if (auto* r = std::get_if<WaitForSecondsRealtime>(&v)) {
    co.wait_ = Coroutine::Wait::Realtime;
    co.deadline_ = Time::realtimeSinceStartup() + r->seconds;
  } else if (auto* op = std::get_if<std::shared_ptr<AsyncOperation>>(&v)) {
    if (*op) {
      co.wait_ = Coroutine::Wait::Operation;
      co.op_ = *op;
    }
  }
  // Null, wait objects and any other value: the next frame's routine phase.
}

void RoutineScheduler::Stop(const MonoBehaviour& owner, const std::shared_ptr<Coroutine>& handle) {
  if (!handle || handle->owner_ != &owner || handle->finished_) return;
  Coroutine& co = *handle;
  co.stopped_ = true;
  if (co.chain_.size() <= 1) {
    Finish(co, true);
    return;
  }
  // The nested routine (a download, a request) runs on to its end; only the
  // routine that was started is cut off.
  try {
    co.chain_.front()->Reset();
  } catch (...) {
  }
  if (co.stepping_) co.dropped_.push_back(co.chain_.front());
  co.chain_.erase(co.chain_.begin());
}

void RoutineScheduler::StopAll(const MonoBehaviour& owner) {
  for (size_t i = 0; i < live_.size(); ++i)
    if (live_[i]->owner_ == &owner && !live_[i]->stopped_) Stop(owner, live_[i]);
}

void RoutineScheduler::Kill(const MonoBehaviour& owner) {
  for (auto& co : live_)
    if (co->owner_ == &owner) Finish(*co, true);
  for (auto& inv : invokes_)
    if (inv.owner == &owner) inv.cancelled = true;
}

int RoutineScheduler::Count(const MonoBehaviour& owner) const {
  int n = 0;
  for (const auto& co : live_)
    if (co->owner_ == &owner && !co->finished_) ++n;
  return n;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const auto& co : live_)
    if (!co->finished_) ++n;
  return n;
}

void RoutineScheduler::Invoke(MonoBehaviour& owner, const std::string& name, float delay, float repeatRate) {
  invokes_.push_back(
      {&owner, name, Time::timeAsDouble() + std::max(0.0f, delay), repeatRate,
       rt_.InFrame() ? rt_.FrameNumber() : rt_.FrameNumber() - 1, false});
}

void RoutineScheduler::CancelInvoke(const MonoBehaviour& owner, const std::string* name) {
  for (auto& inv : invokes_)
    if (inv.owner == &owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const MonoBehaviour& owner, const std::string* name) const {
  for (const auto& inv : invokes_)
    if (!inv.cancelled && inv.owner == &owner && (!name || inv.name == *name)) return true;
  return false;
}

void RoutineScheduler::Snapshot() {
  scratch_.clear();
  scratch_.reserve(live_.size());
  for (const auto& co : live_) scratch_.push_back(co.get());
}

void RoutineScheduler::RunFixedStep(unsigned long long stepIndex) {
  // Most frames have no routine on a fixed-step wait: skip the walk then.
  if (!fixedStepWaits_) return;
  fixedStepWaits_ = false;  // set again by every routine still waiting
  Snapshot();
  for (Coroutine* co : scratch_) {
    if (co->finished_ || co->wait_ != Coroutine::Wait::FixedStep) continue;
    if (co->fixedStepAtYield_ < stepIndex)
      Advance(*co);
    else
      fixedStepWaits_ = true;
  }
  scratch_.clear();
}

void RoutineScheduler::RunFrame(int frame) {
  // Delayed calls first, in the order they were made.
  const double now = Time::timeAsDouble();
  dueInvokes_.clear();
  for (auto& inv : invokes_) {
    if (inv.cancelled || inv.callFrame >= frame || !PastDeadline(now, inv.due)) continue;
    dueInvokes_.push_back(inv);
    if (inv.rate > 0) {
      inv.due += inv.rate;
      inv.callFrame = frame;
    } else {
      inv.cancelled = true;
    }
  }
  for (auto& inv : dueInvokes_) {
    MonoBehaviour* mb = inv.owner;
    if (!mb || mb->IsDestroyed() || !mb->Owner() || !mb->Owner()->activeInHierarchy()) continue;
    const MessageFn* fn = ComponentRegistry::Instance().FindMessage(mb->GetType(), inv.name);
    if (!fn) continue;
    try {
      (*fn)(*mb, nullptr);
    } catch (const std::exception& e) {
      Debug::LogError(e.what(), mb);
    } catch (...) {
      Debug::LogError("delayed call failed with an unknown exception", mb);
    }
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                 invokes_.end());

  const double realNow = Time::realtimeSinceStartup();
  Snapshot();
  const size_t n = scratch_.size();
  for (size_t i = 0; i < n; ++i) {
    // The records are far apart in memory: fetch the ones a few places ahead,
    // and the innermost routines of the nearer ones.
    if (i + kFetchAhead < n) __builtin_prefetch(&scratch_[i + kFetchAhead]->top_);
    if (i + kFetchAhead * 3 / 4 < n) {
      const char* top = reinterpret_cast<const char*>(scratch_[i + kFetchAhead * 3 / 4]->top_);
      __builtin_prefetch(top);
      __builtin_prefetch(top + 64);
    }
    // Then what those routines point to, one level at a time.
    if (i + kFetchAhead / 2 < n)
      if (const IRoutine* top = scratch_[i + kFetchAhead / 2]->top_) top->Prefetch(0);
    if (i + kFetchAhead / 4 < n)
      if (const IRoutine* top = scratch_[i + kFetchAhead / 4]->top_) top->Prefetch(1);
    Coroutine* co = scratch_[i];
    if (co->finished_ || co->yieldFrame_ >= frame) continue;
    bool due = false;
    switch (co->wait_) {
      case Coroutine::Wait::NextFrame: due = true; break;
      case Coroutine::Wait::Seconds: due = PastDeadline(Time::timeAsDouble(), co->deadline_); break;
      case Coroutine::Wait::Realtime: due = PastDeadline(realNow, co->deadline_); break;
      case Coroutine::Wait::Operation: due = !co->op_ || co->op_->IsDone(); break;
      default: break;
    }
    if (due) Advance(*co);
  }
  scratch_.clear();
}

void RoutineScheduler::RunEndOfFrame(int frame) {
  if (!endOfFrameWaits_) return;
  endOfFrameWaits_ = false;
  Snapshot();
  for (Coroutine* co : scratch_) {
    if (co->finished_ || co->wait_ != Coroutine::Wait::EndOfFrame) continue;
    if (co->dueFrame_ <= frame)
      Advance(*co);
    else
      endOfFrameWaits_ = true;
  }
  scratch_.clear();
}

void RoutineScheduler::Compact() {
  if (finishedSinceCompact_ == 0) return;
  finishedSinceCompact_ = 0;
  live_.erase(std::remove_if(live_.begin(), live_.end(), [](const auto& c) { return c->finished_; }), live_.end());
}

}  // namespace platform
