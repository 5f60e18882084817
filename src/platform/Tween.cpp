/*
 * Animates values over time. The manager keeps one list of tweens per update kind and steps it in
 * that kind's runtime hook; a step moves a tween's elapsed time, applies the eased value and then
 * fires callbacks. A sequence is itself a tween whose Apply positions its children on its own
 * timeline, so nested tweens are skipped by the manager. Callbacks may kill, add, nest or retype
 * tweens in the middle of a pass, so killing only sets flags, and the lists are cleaned or
 * reordered once the pass is over.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

namespace platform {
namespace {


// Converting an out-of-range double to an integer is undefined, so the limits are tested first.
// The upper literal rounds to 2^63 as a double, one above the largest int64, hence >= and not >.
// NaN gives 0; halves round away from zero.
std::int64_t SaturatingInt64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::llround(v));
}

// A routine wait on a tween: done once it completed or was killed.
class TweenWait final : public AsyncOperation {
 public:
  // Held weakly, so waiting does not keep a tween alive. A tween that has gone counts as done,
  // otherwise the waiting routine would never resume.
  explicit TweenWait(std::weak_ptr<Tween> t) : tween_(std::move(t)) {}
  bool IsDone() const override {
    auto t = tween_.lock();
    return !t || !t->IsActive() || t->IsComplete();
  }
  float Progress() const override { return IsDone() ? 1.0f : 0.0f; }

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace

// Worked out in double and rounded: from 10 to 20 at t = 0.25 is 12.5, which gives 13.
std::int64_t TweenValue<std::int64_t>::Lerp(std::int64_t a, std::int64_t b, float t) {
  return SaturatingInt64(static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t);
}

std::int64_t TweenValue<std::int64_t>::Scale(std::int64_t a, float k) {
  return SaturatingInt64(static_cast<double>(a) * k);
}

// ---- Tween ----

Tween::Tween() = default;

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count means endless and is stored as -1; 0 becomes 1.
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
  Relane();
  // An endless child would have no finite length to place on the parent's timeline.
  if (parent_ && loops_ < 0) {
    Debug::LogWarning("Tween: a nested tween cannot loop forever; it plays once");
    loops_ = 1;
  }
  return *this;
}

// Ignored once the tween has started. The manager's one-compare test also covers the delay, so
// SyncWaiting has to follow a change to it.
Tween& Tween::SetDelay(float seconds) {
  if (!hot_.run.started) {
    delay_ = std::max(0.0f, seconds);
    SyncWaiting();
  }
  return *this;
}

// Creates the seldom-used part on first need. Setting extras changes the hot word, which takes the
// tween off the manager's fastest path, where callbacks and targets are not looked at.
Tween::Cold& Tween::EnsureCold() {
  if (!cold_) {
    cold_ = std::make_unique<Cold>();
    hot_.extras = true;
  }
  return *cold_;
}

// Reading the id of a tween without cold data returns a shared empty string and allocates nothing.
const std::string& Tween::Id() const {
  static const std::string none;
  return cold_ ? cold_->id : none;
}

Tween& Tween::SetId(std::string id) {
  EnsureCold().id = std::move(id);
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::SetUpdate(bool independent) {
  independent_ = independent;
  return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool independent) {
  const UpdateType from = hot_.updateType;
  hot_.updateType = type;
  independent_ = independent;
  // hot_ already holds the new kind, so the old one is passed along to find the list the tween is
  // still in.
  if (owner_ && from != type) owner_->Retype(this, from);
  return *this;
}

// Fixed once started, because EnsureStarted converts the speed into a duration at that moment.
Tween& Tween::SetSpeedBased(bool speedBased) {
  if (!hot_.run.started) {
    speedBased_ = speedBased;
    Relane();
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (!hot_.run.started) relative_ = relative;
  return *this;
}

Tween& Tween::OnStart(TweenCallback fn) {
  EnsureCold().onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(TweenCallback fn) {
  onUpdate_ = std::move(fn);
  // onUpdate_ lives outside the cold part, so the flag that EnsureCold would set is set here.
  hot_.extras = true;
  return *this;
}
Tween& Tween::OnStepComplete(TweenCallback fn) {
  EnsureCold().onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(TweenCallback fn) {
  EnsureCold().onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(TweenCallback fn) {
  EnsureCold().onKill = std::move(fn);
  return *this;
}

// Without loops, the time of finished loops is taken off: with a duration of 2, 5 elapsed and 2
// loops completed, the result is 1.
float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops || duration_ <= 0) return elapsed_;
  return std::max(0.0f, elapsed_ - duration_ * static_cast<float>(completedLoops_));
}

// A target is lost when its owner has released it, or when it is an engine object that is still
// referenced but already destroyed.
bool Tween::TargetLost() const {
  if (!targetKey_ || !cold_) return false;
  if (cold_->target.expired()) return true;
  auto obj = cold_->targetObject.lock();
  return obj && obj->IsDestroyed();
}

// An exception is logged and goes no further, so one failing callback does not cut short the
// tween's move or the pass. The callback may kill this tween, so callers check killed again
// afterwards.
void Tween::Fire(const TweenCallback& fn) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Tween callback failed: ") + e.what());
  } catch (...) {
    Debug::LogError("Tween callback failed");
  }
}

// Startup comes before the speed conversion, since Distance() is measured from the start value. A
// distance of 10 at speed 5 becomes a duration of 2; a speed of 0 gives a duration of 0.
void Tween::EnsureStarted() {
  if (hot_.run.started) return;
  hot_.run.started = true;
  Startup();
  if (speedBased_) {
    // The duration was a speed: units per second from the start value on.
    const float speed = duration_;
    duration_ = speed > 0 ? Distance() / speed : 0;
  }
  if (!startFired_) {
    startFired_ = true;
    if (cold_) Fire(cold_->onStart);
  }
}

void Tween::MoveTo(float elapsed) {
  MoveToWith(elapsed, [this](float eased, float p, int loop) { Apply(eased, p, loop); });
}

// Order is update, one step-complete per loop finished in this move, complete, then automatic
// kill. With before = 1 and completedLoops_ = 3, onStepComplete fires twice.
void Tween::AfterMove(int before, bool done) {
  if (hot_.run.killed) return;
  if (onUpdate_) Fire(onUpdate_);
  if (cold_)
    for (int i = before; i < completedLoops_ && !hot_.run.killed; ++i) Fire(cold_->onStepComplete);
  if (done && !hot_.run.complete && !hot_.run.killed) {
    hot_.run.complete = true;
    if (cold_) Fire(cold_->onComplete);
    // A nested tween is not killed here, so that its sequence can play it again in a later loop.
    if (!hot_.run.killed && autoKill_ && !parent_) Kill(false);
  }
}

// Only flags the list; Sweep does the removal after that kind's next pass, or at the end of the
// one now running.
void Tween::MarkGone() {
  if (owner_) owner_->garbage_[static_cast<int>(hot_.updateType)] = true;
}

void Tween::Advance(float dt) {
  if (ClockBy(dt)) MoveTo(elapsed_ + dt);
}

void Tween::StepBy(float dt) { Advance(dt); }

void Tween::Play() { hot_.run.playing = true; }
void Tween::Pause() { hot_.run.playing = false; }
void Tween::TogglePause() { hot_.run.playing = !hot_.run.playing; }

// Without the delay, delayElapsed_ is set as if it had already been waited out. started stays set,
// so Startup and onStart do not run again.
void Tween::Restart(bool includeDelay) {
  if (hot_.run.killed) return;
  delayElapsed_ = includeDelay ? 0 : delay_;
  SyncWaiting();
  hot_.run.complete = false;
  completedLoops_ = 0;
  hot_.run.playing = true;
  if (hot_.run.started) MoveTo(0);
  elapsed_ = 0;
}

void Tween::Goto(float position, bool andPlay) {
  if (hot_.run.killed) return;
  delayElapsed_ = delay_;
  SyncWaiting();
  // Moving back before the end reopens the tween, so reaching the end again counts as a new
  // completion.
  if (position < Duration(true)) hot_.run.complete = false;
  hot_.run.playing = andPlay;
  MoveTo(position);
}

void Tween::Complete() {
  if (hot_.run.killed) return;
  delayElapsed_ = delay_;
  SyncWaiting();
  EnsureStarted();
  if (loops_ < 0) {
    // Endless: the end of the current leg, then gone.
    const float legEnd = duration_ * static_cast<float>(completedLoops_ + 1);
    // Stops a hair before the end of the leg so that the move does not count another loop, then
    // applies the exact end value. With a duration of 2 and 3 loops completed, the leg ends at 8.
    // Odd yoyo legs run backwards, so they end at 0.
    MoveTo(legEnd - (duration_ > 0 ? duration_ * 1e-6f : 0));
    if (hot_.run.killed) return;
    const bool odd = loopType_ == LoopType::Yoyo && completedLoops_ % 2 == 1;
    Apply(odd ? 0.0f : 1.0f, odd ? 0.0f : 1.0f, completedLoops_);
    Fire(onUpdate_);
    Kill(false);
    return;
  }
  MoveTo(Duration(true));
}

void Tween::Kill(bool complete) {
  if (hot_.run.killed) return;
  if (complete) {
    Complete();
    // Complete may already have killed the tween, through autoKill_ or because it was endless;
    // going on would fire onKill twice.
    if (hot_.run.killed) return;
  }
  // Set before any callback, so a Kill made from onKill returns at once.
  hot_.run.killed = true;
  MarkGone();
  KillNested();
  if (cold_) Fire(cold_->onKill);
}


std::shared_ptr<AsyncOperation> Tween::WaitForCompletion() {
  return std::make_shared<TweenWait>(weak_from_this());
}

// ---- Sequence ----

Sequence::Sequence() {
  SetEase(Ease::Linear);
  SetDuration(0);
}

Sequence::~Sequence() = default;

bool Sequence::Adopt(const std::shared_ptr<Tween>& t) {
  if (!t || t.get() == this || t->hot_.run.killed || t->parent_ || hot_.run.started) {
    Debug::LogError("Sequence: only a live tween that is in no sequence can be added, before the sequence starts");
    return false;
  }
  // During a pass Remove does nothing. The parent_ set below then makes the pass skip the tween,
  // and MarkGone makes Sweep drop it.
  if (auto* rt = Runtime::CurrentOrNull()) rt->Tweens().Remove(t.get());
  t->parent_ = this;
  t->hot_.extras = true;
  t->MarkGone();
  if (t->loops_ < 0) {
    Debug::LogWarning("Tween: a nested tween cannot loop forever; it plays once");
    t->loops_ = 1;
  }
  // A speed-based tween knows its duration only once it starts, but the sequence needs the length
  // when the tween is added.
  if (t->speedBased_) {
    Debug::LogWarning("Tween: a nested tween cannot be speed based");
    t->speedBased_ = false;
    t->Relane();
  }
  return true;
}

// Never shortens: joining a short tween to a long one keeps the longer end.
void Sequence::Grow(float end) { SetDuration(std::max(RawDuration(), end)); }

// Placed at the current end. With a length of 1, a tween with delay 0.5 and duration 2 starts at 1
// and the length becomes 3.5.
Sequence& Sequence::Append(const std::shared_ptr<Tween>& t) {
  if (!Adopt(t)) return *this;
  const float start = RawDuration();
  children_.push_back({start, t});
  lastStart_ = start;
  Grow(start + t->Delay() + t->Duration(true));
  return *this;
}

Sequence& Sequence::Prepend(const std::shared_ptr<Tween>& t) {
  if (!Adopt(t)) return *this;
  const float length = t->Delay() + t->Duration(true);
  // Everything already placed moves back by the new tween's full length, callbacks included.
  for (auto& c : children_) c.start += length;
  for (auto& c : calls_) c.at += length;
  children_.insert(children_.begin(), {0, t});
  lastStart_ = 0;
  SetDuration(RawDuration() + length);
  return *this;
}

// Starts together with the tween last appended or prepended; Insert and the intervals do not
// change lastStart_ for it.
Sequence& Sequence::Join(const std::shared_ptr<Tween>& t) {
  if (!Adopt(t)) return *this;
  children_.push_back({lastStart_, t});
  Grow(lastStart_ + t->Delay() + t->Duration(true));
  return *this;
}

Sequence& Sequence::Insert(float atPosition, const std::shared_ptr<Tween>& t) {
  if (!Adopt(t)) return *this;
  atPosition = std::max(0.0f, atPosition);
  children_.push_back({atPosition, t});
  Grow(atPosition + t->Delay() + t->Duration(true));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!hot_.run.started) Grow(RawDuration() + std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (hot_.run.started) return *this;
  seconds = std::max(0.0f, seconds);
  for (auto& c : children_) c.start += seconds;
  for (auto& c : calls_) c.at += seconds;
  SetDuration(RawDuration() + seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
  if (!hot_.run.started) calls_.push_back({RawDuration(), std::move(fn)});
  return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, TweenCallback fn) {
  if (hot_.run.started) return *this;
  atPosition = std::max(0.0f, atPosition);
  calls_.push_back({atPosition, std::move(fn)});
  Grow(atPosition);
  return *this;
}

// Marks children at every depth as killed without firing their own onKill.
void Sequence::KillNested() {
  for (auto& c : children_) {
    c.tween->hot_.run.killed = true;
    c.tween->MarkGone();
    c.tween->KillNested();
  }
}

void Sequence::Startup() {
  // Just before 0, so that a callback placed at 0 still counts as passed on the first move.
  position_ = -1;
  loop_ = -1;
}

void Sequence::Apply(float eased, float, int loop) {
  // A linear timeline is placed by time itself, so boundaries land exactly.
  const float pos = ease() == Ease::Linear ? LoopTime() : eased * RawDuration();
  if (loop != loop_) {
    // Yoyo loops play back from where they are, so only other loop types rewind the children.
    if (loop_ >= 0 && loopType() != LoopType::Yoyo) {
      // A new loop starts from the beginning: children back to their start.
      for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Tween& c = *it->tween;
        if (c.hot_.run.killed || !c.hot_.run.started) continue;
        c.hot_.run.complete = false;
        c.completedLoops_ = 0;
        c.elapsed_ = 0;
        c.Apply(0, 0, 0);
      }
      position_ = -1;
    }
    loop_ = loop;
  }
  const bool forward = pos >= position_;
  for (auto& child : children_) {
    Tween& c = *child.tween;
    if (c.hot_.run.killed) continue;
    // Time inside the child: start 1 and delay 0.5 give 0.5 at position 2.
    float local = pos - child.start - c.delay_;
    // A child starts only when its time comes, so its Startup runs after earlier children have
    // moved their targets.
    if (local < 0 && !c.hot_.run.started) continue;  // not reached yet
    local = std::clamp(local, 0.0f, c.Duration(true));
    // The child's delay is already taken off above, so it is marked as waited out.
    c.delayElapsed_ = c.delay_;
    c.SyncWaiting();
    // A child resting at its start or its end is left alone, otherwise each step would repeat its
    // value and onUpdate.
    if (local == c.elapsed_ && c.hot_.run.started && (c.hot_.run.complete || local == 0)) continue;
    if (local < c.Duration(true)) c.hot_.run.complete = false;
    c.MoveTo(local);
    // The child's callbacks may have killed this sequence.
    if (IsActive() == false) return;
  }
  if (forward) {
    for (const auto& call : calls_) {
      // The range excludes the old position and includes the new one, so each callback fires once
      // per pass over it: moving 0.9 to 1.0 fires one at 1.0, and 1.0 to 1.1 does not. Moving
      // backwards fires none.
      if (call.at > position_ && call.at <= pos) Fire(call.fn);
      if (!IsActive()) return;
    }
  }
  position_ = pos;
}

// ---- TweenManager ----

TweenManager::TweenManager(Runtime& rt) : rt_(rt) {
  hooks_.push_back(rt.AddPhaseHook(Phase::Timed, [this] { Step(UpdateType::Normal); }));
  hooks_.push_back(rt.AddPhaseHook(Phase::LateUpdate, [this] { Step(UpdateType::Late); }));
  hooks_.push_back(rt.AddFixedStepHook(FixedStage::FixedUpdate, [this] { Step(UpdateType::Fixed); }, 1000));
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() { return Runtime::Current().Tweens(); }

// Nested tweens and those already listed are ignored. The rising serial_ records start order
// across all lists.
void TweenManager::Add(const std::shared_ptr<Tween>& t) {
  if (!t || t->parent_ || t->owner_) return;
  t->owner_ = this;
  t->serial_ = ++serial_;
  lists_[static_cast<int>(t->hot_.updateType)].push_back(t);
}

void TweenManager::Insert(const std::shared_ptr<Tween>& t) {
  // Start order within the list; nearly always the end.
  List& list = lists_[static_cast<int>(t->hot_.updateType)];
  auto at = list.end();
  while (at != list.begin() && (*(at - 1))->serial_ > t->serial_) --at;
  list.insert(at, t);
}

void TweenManager::Retype(Tween* t, UpdateType from) {
  List& list = lists_[static_cast<int>(from)];
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->get() != t) continue;
    // Keeps the tween alive while it is between lists.
    std::shared_ptr<Tween> keep = *it;
    if (stepping_) {
      // The running pass walks its list by index: leave it listed (the pass
      // skips other kinds) and place it once the pass ends.
      garbage_[static_cast<int>(from)] = true;
      moved_.push_back(std::move(keep));
      return;
    }
    // next(it).base() is the forward iterator to the element that the reverse iterator points at.
    list.erase(std::next(it).base());
    Insert(keep);
    return;
  }
}

void TweenManager::Remove(Tween* t) {
  if (stepping_ || t->owner_ != this) return;  // the step pass drops it (killed or nested)
  List& list = lists_[static_cast<int>(t->hot_.updateType)];
  list.erase(std::remove_if(list.begin(), list.end(), [t](const auto& p) { return p.get() == t; }), list.end());
  t->owner_ = nullptr;
}

// Inlined into the pass: the frame of most tweens is this code alone.
[[gnu::always_inline]] inline bool TweenManager::StepPlain(Tween* t, float dt) {
  // The casts are valid only while lane matches the tween's real type. False sends the tween
  // through the general StepBy.
  switch (t->hot_.lane) {
    case Tween::Lane::Float: return static_cast<Tweener<float>*>(t)->StepPlain(dt);
    case Tween::Lane::Vector2: return static_cast<Tweener<Vector2>*>(t)->StepPlain(dt);
    case Tween::Lane::Vector3: return static_cast<Tweener<Vector3>*>(t)->StepPlain(dt);
    case Tween::Lane::Color: return static_cast<Tweener<Color>*>(t)->StepPlain(dt);
    case Tween::Lane::None: break;
  }
  return false;
}

void TweenManager::Step(UpdateType type) {
  // Fixed tweens get the fixed step in both slots, so independent_ makes no difference to them.
  const float scaled = type == UpdateType::Fixed ? Time::fixedDeltaTime() : Time::deltaTime();
  const float unscaled = type == UpdateType::Fixed ? Time::fixedDeltaTime() : Time::unscaledDeltaTime();
  const float deltas[2] = {scaled, unscaled};
  // The word of a running plain float tween of this pass past its delay, with
  // no callbacks, target or sequence: one compare stands for every test below.
  Tween::Hot plain;
  plain.run = {true, true, false, false};
  plain.lane = Tween::Lane::Float;
  plain.updateType = type;
  // Hot must stay trivially copyable and 64 bits wide, or the bit_cast does not compile.
  const auto plainFloat = std::bit_cast<std::uint64_t>(plain);
  List& live = lists_[static_cast<int>(type)];
  // A snapshot: tweens made during the pass start stepping next frame.
  const size_t count = live.size();
  stepping_ = true;
  // Walked by index because a callback may add a tween and make the vector reallocate, which would
  // break iterators.
  for (size_t i = 0; i < count && i < live.size(); ++i) {
    // The list keeps the tween alive for the whole pass (removals wait for its end).
    Tween* t = live[i].get();
    const bool fast = std::bit_cast<std::uint64_t>(t->hot_) == plainFloat;
    if (!fast) [[unlikely]] {
      if (t->hot_.run.killed || t->parent_ || t->hot_.updateType != type) continue;
      // Looked at before the tween is stepped. onKill is not fired on this path.
      if (t->targetKey_ && t->TargetLost()) {
        t->hot_.run.killed = true;  // safe mode: the target is never touched again
        t->MarkGone();
        t->KillNested();
        continue;
      }
    }
    try {
      const float dt = deltas[t->independent_] * t->timeScale;
      const bool done = fast ? static_cast<Tweener<float>*>(t)->StepRunning(dt) : StepPlain(t, dt);
      if (!done) t->StepBy(dt);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Tween step failed: ") + e.what());
      t->hot_.run.killed = true;
      t->MarkGone();
    }
  }
  stepping_ = false;
  if (garbage_[static_cast<int>(type)]) Sweep(live, type);
  if (!moved_.empty()) PlaceMoved();
}

// Closes gaps in place and keeps the order: in {A, killed B, C}, C moves into B's slot and the
// tail is erased. Dropped tweens lose owner_; retyped ones keep it, since the manager still holds
// them.
void TweenManager::Sweep(List& live, UpdateType type) {
  garbage_[static_cast<int>(type)] = false;
  auto out = live.begin();
  for (auto& p : live) {
    Tween* t = p.get();
    if (t->hot_.run.killed || t->parent_) {
      t->owner_ = nullptr;
      continue;
    }
    if (t->hot_.updateType != type) continue;  // retyped during the pass: held in moved_
    if (&*out != &p) *out = std::move(p);
    ++out;
  }
  live.erase(out, live.end());
}

void TweenManager::PlaceMoved() {
  List moved;
  moved.swap(moved_);
  for (auto& t : moved) {
    // A tween retyped back and forth in one pass can be in moved_ twice. Taking it out of all
    // lists before each Insert leaves it listed once.
    for (auto& l : lists_) l.erase(std::remove(l.begin(), l.end(), t), l.end());
    if (t->hot_.run.killed || t->parent_) {
      t->owner_ = nullptr;
      continue;
    }
    Insert(t);
  }
}

// Merges the lists back into start order. The result holds shared copies, so callers can kill
// tweens while walking it.
template <class F>
std::vector<std::shared_ptr<Tween>> TweenManager::Collect(F keep) const {
  std::vector<std::shared_ptr<Tween>> out;
  for (const auto& list : lists_)
    for (const auto& t : list)
      if (!t->hot_.run.killed && !t->parent_ && keep(*t)) out.push_back(t);
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->serial_ < b->serial_; });
  return out;
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (const auto& list : lists_)
    for (const auto& t : list) n += !t->hot_.run.killed && !t->parent_;
  return n;
}

std::vector<std::shared_ptr<Tween>> TweenManager::TweensOf(const void* targetKey) const {
  // A null key would otherwise match every tween that has no target.
  if (!targetKey) return {};
  return Collect([targetKey](const Tween& t) { return t.targetKey_ == targetKey; });
}

std::vector<std::shared_ptr<Tween>> TweenManager::TweensWithId(const std::string& id) const {
  // Likewise, an empty id would match every tween without one.
  if (id.empty()) return {};
  return Collect([&id](const Tween& t) { return t.Id() == id; });
}

std::vector<std::shared_ptr<Tween>> TweenManager::All() const {
  return Collect([](const Tween&) { return true; });
}

// ---- Tweens ----

std::shared_ptr<Sequence> Tweens::NewSequence() {
  auto s = std::make_shared<Sequence>();
  TweenManager::Current().Add(s);
  return s;
}

namespace {
// Kills from disable and destroy hooks also run while the runtime tears
// down, after its tweens are gone: then there is nothing to kill.
TweenManager* LiveManager() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->TweensOrNull() : nullptr;
}
}  // namespace

int Tweens::KillKey(const void* targetKey, bool complete) {
  int n = 0;
  TweenManager* m = LiveManager();
  if (!m) return 0;
  for (const auto& t : m->TweensOf(targetKey)) {
    // Callbacks of an earlier kill may have killed this one too; it is then not counted. KillId
    // and KillAll follow the same rule.
    if (!t->IsActive()) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

int Tweens::KillId(const std::string& id, bool complete) {
  int n = 0;
  TweenManager* m = LiveManager();
  if (!m) return 0;
  for (const auto& t : m->TweensWithId(id)) {
    if (!t->IsActive()) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

int Tweens::KillAll(bool complete) {
  int n = 0;
  TweenManager* m = LiveManager();
  if (!m) return 0;
  for (const auto& t : m->All()) {
    if (!t->IsActive()) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

int Tweens::CompleteKey(const void* targetKey) {
  int n = 0;
  for (const auto& t : TweenManager::Current().TweensOf(targetKey)) {
    // Tweens already complete are skipped, so they are neither counted nor completed twice.
    if (!t->IsActive() || t->IsComplete()) continue;
    t->Complete();
    ++n;
  }
  return n;
}

void Tweens::Warn(const std::string& text) {
  // With no runtime there is no level to consult, and the warning is logged.
  if (auto* rt = Runtime::CurrentOrNull(); rt && rt->Tweens().logLevel < TweenLogLevel::Default) return;
  Debug::LogWarning(text);
}

}  // namespace platform
