#include "core/CoUtil.h"

#include <climits>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/utils/DeviceUtils.h"
#include "core/utils/Errors.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace Quor {

using platform::IRoutine;
using platform::YieldValue;

namespace {

constexpr size_t kManyRoutines = 200;

struct State {
  std::shared_ptr<CoUtil> instance;
  std::shared_ptr<platform::GameObject> coObject;
  // Keyed by the handle's identity; the record keeps the handle alive.
  std::unordered_map<const platform::Coroutine*, std::shared_ptr<CoUtil::CoWarp>> CoMap;
};

State& S() {
  // Never destroyed: wrapper frames torn down at exit still finish their records.
  static State* s = new State();
  return *s;
}

// Drops every record at once, as when the host goes away.
void DropAll() {
  auto map = std::exchange(S().CoMap, {});
  for (auto& [co, rec] : map) rec->Finish();
}

bool MayAdvance(const YieldValue& cur) {
  auto* y = std::get_if<std::shared_ptr<platform::IYieldObject>>(&cur);
  return !y || !*y || (*y)->IsDone();
}

// Stands for the nested routine the wrapped routine waits on, so that a
// stopped record (or a destroyed owner) stops it too: it is never stepped
// again and gets reset.
class NestedRoutine final : public IRoutine {
 public:
  NestedRoutine(std::shared_ptr<CoUtil::CoWarp> rec, std::shared_ptr<IRoutine> inner)
      : rec_(std::move(rec)), inner_(std::move(inner)) {}

  bool Step() override {
    if (rec_->IsFinished()) {
      ResetInner();
      return false;
    }
    return inner_->Step();
  }
  YieldValue Current() const override {
    YieldValue v = inner_->Current();
    if (auto* r = std::get_if<std::shared_ptr<IRoutine>>(&v); r && *r) return Wrap(rec_, *r, child_);
    return v;
  }
  void Reset() override { inner_->Reset(); }
  const std::shared_ptr<IRoutine>& Inner() const { return inner_; }

  // The stand-in for `r`, reusing `cache` while it stands for the same routine.
  static std::shared_ptr<IRoutine> Wrap(const std::shared_ptr<CoUtil::CoWarp>& rec, const std::shared_ptr<IRoutine>& r,
                                        std::shared_ptr<NestedRoutine>& cache) {
    if (!cache || cache->inner_ != r) cache = std::make_shared<NestedRoutine>(rec, r);
    return cache;
  }

 private:
  void ResetInner() {
    try {
      inner_->Reset();
    } catch (...) {
      // A routine that cannot reset is dropped all the same.
    }
  }

  std::shared_ptr<CoUtil::CoWarp> rec_;
  std::shared_ptr<IRoutine> inner_;
  mutable std::shared_ptr<NestedRoutine> child_;
};

void ReportStepError(CoUtil::CoWarp& rec, const std::string& what, const platform::Object* host) {
  platform::Debug::LogError(what, host);
  if (rec.ErrorCb) {
    try {
      rec.ErrorCb();
    } catch (const std::exception& e) {
      platform::Debug::LogError(e.what(), host);
    } catch (...) {
      platform::Debug::LogError("CoUtil: the error callback failed", host);
    }
  }
  rec.Finish();
}

// The wrapper routine of one record, one step per resume by the engine.
// Written out rather than as a generator, and holding the record in the same
// allocation: a step allocates nothing and touches only this object and the
// wrapped routine.
class WrapperRoutine final : public IRoutine {
 public:
  WrapperRoutine(std::shared_ptr<IRoutine> it, std::shared_ptr<platform::Object> owner, CoUtil::Action errCb)
      : rec_(std::move(it), std::move(owner), std::move(errCb)) {}
  WrapperRoutine(const WrapperRoutine&) = delete;
  WrapperRoutine& operator=(const WrapperRoutine&) = delete;

  static std::shared_ptr<WrapperRoutine> Make(std::shared_ptr<IRoutine> it, std::shared_ptr<platform::Object> owner,
                                              CoUtil::Action errCb) {
    auto w = std::make_shared<WrapperRoutine>(std::move(it), std::move(owner), std::move(errCb));
    w->self_ = w;
    return w;
  }
  // The record, sharing the wrapper's allocation.
  static std::shared_ptr<CoUtil::CoWarp> Record(const std::shared_ptr<WrapperRoutine>& w) {
    return std::shared_ptr<CoUtil::CoWarp>(w, &w->rec_);
  }
  // The reference the engine holds. However the engine lets go of the
  // wrapper once it ran (its end, or the chain dropped: an error in a nested
  // routine, the host gone), the record is finished.
  static std::shared_ptr<IRoutine> Scheduled(std::shared_ptr<WrapperRoutine> w) {
    IRoutine* r = w.get();
    return std::shared_ptr<IRoutine>(r, Unschedule{std::move(w)});
  }

  bool Step() override;
  YieldValue Current() const override { return current_; }
  const YieldValue* CurrentInPlace() const override { return &current_; }
  void Prefetch(int level) const override {
    const IRoutine* it = rec_.It.get();
    if (level == 0) {
      __builtin_prefetch(it);
      __builtin_prefetch(reinterpret_cast<const char*>(it) + 64);
    } else {
      it->Prefetch(level - 1);
    }
  }

 private:
  struct Unschedule {
    std::shared_ptr<WrapperRoutine> w;
    void operator()(IRoutine*) {
      if (w->started_) w->rec_.Finish();
      w->current_ = std::monostate{};
      w->nested_.reset();
      w.reset();
    }
  };

  bool End() {
    ended_ = true;
    current_ = std::monostate{};
    nested_.reset();
    return false;
  }

  // What a step reads first, then the record (its routine, owner and flags).
  bool started_ = false;
  bool ended_ = false;
  int nestedFrame_ = INT_MIN;
  YieldValue current_;
  CoUtil::CoWarp rec_;
  std::shared_ptr<NestedRoutine> nested_;
  std::weak_ptr<WrapperRoutine> self_;
};

bool WrapperRoutine::Step() {
  if (ended_) return false;
  started_ = true;
  CoUtil::CoWarp& rec = rec_;
  bool stepped = false;
  if (!rec.IsFinished() && rec.isRunning()) {
    YieldValue scratch;
    if (MayAdvance(platform::PeekCurrent(*rec.It, scratch))) {
      bool more = false;
      try {
        more = rec.It->Step();
      } catch (const std::exception& e) {
        ReportStepError(rec, e.what(), S().instance.get());
        return End();
      } catch (...) {
        ReportStepError(rec, "routine step failed with an unknown exception", S().instance.get());
        return End();
      }
      if (!more) rec.IsFinished(true);
      stepped = true;
    }
  }
  if (rec.IsFinished()) {
    rec.Finish();
    return End();
  }
  YieldValue scratch;
  const YieldValue& cur = platform::PeekCurrent(*rec.It, scratch);
  auto* r = std::get_if<std::shared_ptr<IRoutine>>(&cur);
  if (!r || !*r) {
    current_ = cur;
    return true;
  }
  // A suspended routine re-yields its nested routine; one that has ended
  // (or waits no frame) would hand control straight back, so the second
  // re-yield within a frame waits a frame instead of spinning.
  const int frame = platform::Time::frameCount();
  if (!stepped && frame == nestedFrame_) {
    current_ = std::monostate{};
    return true;
  }
  nestedFrame_ = frame;
  current_ = NestedRoutine::Wrap(Record(self_.lock()), *r, nested_);
  return true;
}

}  // namespace

void CoUtil::CoWarp::Finish() {
  isFinished = true;
  if (!Co) return;
  auto& map = S().CoMap;
  auto it = map.find(Co.get());
  Handle keep = std::move(Co);  // the erase may drop the last other reference
  Co = nullptr;
  if (it != map.end() && it->second.get() == this) map.erase(it);
}

CoUtil& CoUtil::Host() {
  State& s = S();
  if (platform::IsNull(s.coObject) || platform::IsNull(s.instance)) {
    // The old host's routines went with it.
    DropAll();
    s.instance.reset();
    s.coObject.reset();
    auto go = platform::GameObject::Create("CoUtil");
    platform::DontDestroyOnLoad(go);
    auto host = go->AddComponent<CoUtil>();
    s.coObject = std::move(go);
    s.instance = std::move(host);
  }
  return *s.instance;
}

std::shared_ptr<platform::GameObject> CoUtil::HostObject() {
  Host();
  return S().coObject;
}

CoUtil::Handle CoUtil::StartCoroutine(std::shared_ptr<IRoutine> i, std::shared_ptr<platform::Object> owner,
                                      Action errCb) {
  if (!i) {
    platform::Debug::LogError("CoUtil.StartCoroutine: the routine is null");
    return nullptr;
  }
  CoUtil& host = Host();
  State& s = S();
  if (s.CoMap.size() > kManyRoutines) platform::Debug::LogError("Too Many Coroutine!");
  auto wrapper =
      WrapperRoutine::Make(std::move(i), platform::IsNull(owner) ? s.coObject : std::move(owner), std::move(errCb));
  std::shared_ptr<CoWarp> rec = WrapperRoutine::Record(wrapper);
  Handle co = host.platform::MonoBehaviour::StartCoroutine(WrapperRoutine::Scheduled(std::move(wrapper)));
  rec->Co = co;
  if (co) s.CoMap[co.get()] = rec;
  return co;
}

void CoUtil::StopCoroutine(const Handle& co) {
  if (!co) return;
  auto& map = S().CoMap;
  auto it = map.find(co.get());
  if (it == map.end()) return;
  auto rec = it->second;
  rec->Finish();
}

void CoUtil::StopAllCoroutines() { DropAll(); }

void CoUtil::SuspendCoroutine(const Handle& co) {
  if (!co) return;
  auto& map = S().CoMap;
  if (auto it = map.find(co.get()); it != map.end()) it->second->isRunning(false);
}

void CoUtil::ResumeCoroutine(const Handle& co) {
  if (!co) return;
  auto& map = S().CoMap;
  if (auto it = map.find(co.get()); it != map.end()) it->second->isRunning(true);
}

bool CoUtil::HasCoroutine(const Handle& co) { return co && S().CoMap.count(co.get()) > 0; }

platform::Routine CoUtil::Delayed(float delay, Action action) {
  co_yield platform::WaitForSeconds{delay};
  if (!action) throw NullReferenceError("CoUtil.DelayCall: the action is null");
  action();
}

void CoUtil::DelayCall(float delay, Action action) { StartCoroutine(Delayed(delay, std::move(action))); }

size_t CoUtil::Count() { return S().CoMap.size(); }

void CoUtil::Update() {
  if (Utils::DeviceUtils::IsEditor()) coCount = static_cast<int>(S().CoMap.size());
}

void CoUtil::OnDestroy() {
  State& s = S();
  if (s.instance.get() != this) return;
  DropAll();
  s.instance.reset();
  s.coObject.reset();
}

}  // namespace Quor
