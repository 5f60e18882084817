#pragma once
// The tweening library: tweens that move one value over time (a getter, a
// setter, a start read when the tween starts, an end value, a duration, an
// ease, loops and an update kind) and sequences that drive tweens, intervals
// and callbacks on one timeline. The runtime steps every live tween once per
// frame in its timed phase: scaled tweens by the game delta, independent ones
// by the unscaled delta. Late tweens step in the late phase, fixed ones on
// every fixed step.
//
// Shortcut defaults, written once here: ease OutQuad, one loop, auto-kill on,
// no id, scaled time. A sequence's own ease is Linear.

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Delegate.h"
#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace platform {

class Object;
class Runtime;
class Sequence;
class TweenManager;

enum class LoopType : std::uint8_t { Restart = 0, Yoyo = 1, Incremental = 2 };
enum class UpdateType : std::uint8_t { Normal = 0, Late = 1, Fixed = 2 };
// Only warnings and errors of the library are logged at the default level.
enum class TweenLogLevel { ErrorsOnly = 0, Default = 1, Verbose = 2 };

using TweenCallback = Delegate<void()>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  static constexpr Ease kDefaultEase = Ease::OutQuad;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings (chainable). Loops -1 is endless.
  Tween& SetEase(Ease ease);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  template <class T>
  Tween& SetTarget(const std::shared_ptr<T>& target) {
    Cold& c = EnsureCold();
    c.target = target;
    targetKey_ = target.get();
    if constexpr (std::is_convertible_v<T*, Object*>) c.targetObject = std::static_pointer_cast<Object>(target);
    else c.targetObject.reset();
    return *this;
  }
  Tween& SetId(std::string id);
  Tween& SetAutoKill(bool autoKill);
  Tween& SetUpdate(bool independent);
  Tween& SetUpdate(UpdateType type, bool independent = false);
  // The duration becomes units per second, from the start value on.
  Tween& SetSpeedBased(bool speedBased = true);
  // The end value is taken as an offset from the start value.
  Tween& SetRelative(bool relative = true);
  Tween& OnStart(TweenCallback fn);
  Tween& OnUpdate(TweenCallback fn);
  Tween& OnStepComplete(TweenCallback fn);
  Tween& OnComplete(TweenCallback fn);
  Tween& OnKill(TweenCallback fn);

  // A time scale of this tween alone (what a time-scale tween moves).
  float timeScale = 1;

  // State.
  bool IsActive() const { return !hot_.run.killed; }
  bool IsPlaying() const { return !hot_.run.killed && hot_.run.playing && !hot_.run.complete; }
  bool IsComplete() const { return hot_.run.complete; }
  bool IsNested() const { return parent_ != nullptr; }
  int CompletedLoops() const { return completedLoops_; }
  // One loop, or all of them (infinity for endless loops).
  float Duration(bool includeLoops = true) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
  }
  float Elapsed(bool includeLoops = true) const;
  float Delay() const { return delay_; }
  Ease ease() const { return ease_; }
  int Loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  bool IsIndependentUpdate() const { return independent_; }
  UpdateType updateType() const { return hot_.updateType; }
  bool AutoKill() const { return autoKill_; }
  bool IsSpeedBased() const { return speedBased_; }
  bool IsRelative() const { return relative_; }
  const std::string& Id() const;
  bool HasTarget() const { return targetKey_ != nullptr; }
  const void* TargetKey() const { return targetKey_; }
  // True when the tween had a target that is gone or destroyed.
  bool TargetLost() const;

  // Control.
  void Play();
  void Pause();
  void TogglePause();
  // Back to the start value (and the start of the delay), then playing.
  void Restart(bool includeDelay = true);
  // Jumps to the end value and completes (an endless tween to the end of
  // its current loop, then it is killed).
  void Complete();
  // Ends the tween; with `complete` it first jumps to its end value.
  // Safe from inside the tween's own callbacks.
  void Kill(bool complete = false);
  // Moves to `position` seconds (loops included, delay excluded).
  void Goto(float position, bool andPlay = false);

  // A routine wait that ends when the tween completes or is killed.
  std::shared_ptr<AsyncOperation> WaitForCompletion();

 protected:
  Tween();
  void SetDuration(float seconds) { duration_ = seconds; }
  float RawDuration() const { return duration_; }
  // Reads the start value (first step after the delay, or a sequence
  // reaching the tween).
  virtual void Startup() {}
  // Speed-based tweens: the distance from start to end, after Startup.
  virtual float Distance() const { return 0; }
  // Sets the value at eased progress `eased` of loop `loop` (0 based);
  // `progress` is the loop's un-eased progress.
  virtual void Apply(float eased, float progress, int loop) = 0;
  // Seconds into the current loop (run backwards on a yoyo's odd leg).
  float LoopTime() const { return loopTime_; }
  // A killed sequence takes its tweens with it.
  virtual void KillNested() {}
  // One frame's step by dt seconds of the tween's time base; a tweener
  // steps without the virtual Apply.
  virtual void StepBy(float dt);
  // Runs the delay and starts the tween; false when it does not move (gone,
  // paused, done or still in its delay). dt becomes the time past the delay.
  bool ClockBy(float& dt) {
    if (hot_.run.killed || !hot_.run.playing || hot_.run.complete) return false;
    if (delayElapsed_ < delay_) {
      delayElapsed_ += dt;
      if (delayElapsed_ < delay_) return false;
      dt = delayElapsed_ - delay_;
      hot_.waiting = false;
    }
    if (!hot_.run.started) {
      EnsureStarted();
      if (hot_.run.killed) return false;
    }
    return true;
  }
  float ElapsedRaw() const { return elapsed_; }
  // Sets the state at `elapsed` seconds after the delay through `apply`
  // (the eased progress, the un-eased progress, the loop), then fires what
  // was passed since the last position.
  template <class ApplyFn>
  void MoveToWith(float elapsed, ApplyFn&& apply) {
    if (!hot_.run.started) {
      EnsureStarted();
      if (hot_.run.killed) return;
    }
    const bool endless = loops_ < 0;
    const float total = Duration(true);
    const int before = completedLoops_;
    elapsed = elapsed > 0 ? elapsed : 0.0f;
    bool done = !endless && elapsed >= total;
    int loop = 0;
    float progress = 1;
    float local = duration_;
    if (duration_ <= 0) {
      loop = endless ? 0 : loops_ - 1;
      completedLoops_ = endless ? 0 : loops_;
      done = !endless;
    } else if (done) {
      loop = loops_ - 1;
      completedLoops_ = loops_;
    } else {
      loop = static_cast<int>(elapsed / duration_);  // elapsed >= 0: truncation is floor
      local = elapsed - static_cast<float>(loop) * duration_;
      progress = local / duration_;
      progress = progress < 0 ? 0.0f : progress > 1 ? 1.0f : progress;
      completedLoops_ = loop;
    }
    elapsed_ = endless || elapsed < total ? elapsed : total;
    // Yoyo legs alternate: an odd leg retraces the curve backwards.
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    const float p = backwards ? 1 - progress : progress;
    loopTime_ = backwards ? duration_ - local : local;
    const float eased = p >= 1 ? 1.0f : p <= 0 ? 0.0f : Evaluate(ease_, p);
    apply(eased, p, loop);
    if (hot_.run.killed || onUpdate_ || cold_ || done) AfterMove(before, done);
  }
  // The run state, tested at once by the step.
  struct RunState {
    bool started = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;
  };
  static_assert(sizeof(RunState) == sizeof(std::uint32_t));
  // The value kinds the manager steps without a virtual call: a tweener's
  // kind, and that kind again in the lane while the tweener is plain (see
  // Relane), else None.
  enum class Lane : std::uint8_t { None, Float, Vector2, Vector3, Color };
  // What the manager's pass tests of every tween, in one word. `extras`:
  // an update callback or a cold part (other callbacks, target, id) was set,
  // or a sequence drives the tween (never cleared); `waiting`: the delay is
  // not over.
  struct Hot {
    RunState run;
    Lane lane = Lane::None;
    UpdateType updateType = UpdateType::Normal;
    bool extras = false;
    bool waiting = false;
  };
  static_assert(sizeof(Hot) == sizeof(std::uint64_t));
  Hot hot_;
  // Started, playing, not complete and not killed.
  bool Running() const {
    return std::bit_cast<std::uint32_t>(hot_.run) == std::bit_cast<std::uint32_t>(RunState{true, true, false, false});
  }
  Lane kind_ = Lane::None;
  bool shaped_ = false;
  // Plain: no custom path or snapping, not incremental, not speed based, a
  // positive duration.
  void Relane() {
    const bool plain = !shaped_ && loopType_ != LoopType::Incremental && !speedBased_ && duration_ > 0;
    hot_.lane = plain ? kind_ : Lane::None;
  }
  bool Waiting() const { return delayElapsed_ < delay_; }
  void SyncWaiting() { hot_.waiting = Waiting(); }

  // The common frame of a running plain tween (its lane is set) past its
  // delay, when it does not end this frame: advances the clock by dt and
  // gives the eased progress, the loop and the loops completed before. False,
  // with nothing changed, when the frame ends it (the full step does that).
  // The arithmetic is MoveToWith's, so both give the same values.
  bool SteadyMoveRunning(float dt, float& eased, int& loop, int& before) {
    // The rare cases are marked so that the common frame runs straight through.
    float elapsed = elapsed_ + dt;
    if (!(elapsed > 0)) [[unlikely]]
      elapsed = 0;
    if (loops_ >= 0 && elapsed >= duration_ * static_cast<float>(loops_)) [[unlikely]]
      return false;
    loop = static_cast<int>(elapsed / duration_);
    const float local = elapsed - static_cast<float>(loop) * duration_;
    float progress = local / duration_;
    if (progress < 0) [[unlikely]]
      progress = 0;
    else if (progress > 1) [[unlikely]]
      progress = 1;
    before = completedLoops_;
    completedLoops_ = loop;
    elapsed_ = elapsed;
    float p = progress;
    loopTime_ = local;
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) {
      p = 1 - progress;
      loopTime_ = duration_ - local;
    }
    if (p >= 1) [[unlikely]]
      eased = 1;
    else if (p <= 0) [[unlikely]]
      eased = 0;
    else
      eased = Evaluate(ease_, p);
    return true;
  }
  // After a steady move: the callbacks of the frame, when there are any.
  void AfterSteadyMove(int before) {
    if (onUpdate_ || (cold_ && completedLoops_ > before)) [[unlikely]]
      AfterMove(before, false);
  }

 private:
  friend class TweenManager;
  friend class Sequence;

  // Advances by dt seconds of this tween's time base (delay included).
  void Advance(float dt);
  // Sets the state at `elapsed` seconds after the delay, firing callbacks for
  // what was passed since the last position.
  void MoveTo(float elapsed);
  // What follows a move when the tween has callbacks or reached its end.
  void AfterMove(int loopsBefore, bool done);
  void EnsureStarted();
  // Marks this tween's list for the end-of-pass sweep.
  void MarkGone();
  void Fire(const TweenCallback& fn);

  // What most tweens never set, apart from the per-frame state: every live
  // tween is stepped each frame, so the hot part stays small.
  struct Cold {
    std::string id;
    std::weak_ptr<void> target;
    std::weak_ptr<Object> targetObject;
    TweenCallback onStart, onStepComplete, onComplete, onKill;
  };
  Cold& EnsureCold();

  float duration_ = 0;
  float delay_ = 0;
  float delayElapsed_ = 0;
  float elapsed_ = 0;  // after the delay, loops included
  float loopTime_ = 0;
  Ease ease_ = kDefaultEase;
  int loops_ = 1;
  int completedLoops_ = 0;
  LoopType loopType_ = LoopType::Restart;
  bool independent_ = false;
  bool autoKill_ = true;
  bool speedBased_ = false;
  bool relative_ = false;
  bool startFired_ = false;
  const void* targetKey_ = nullptr;
  Sequence* parent_ = nullptr;
  // The manager listing this tween, and its place in start order.
  TweenManager* owner_ = nullptr;
  std::uint64_t serial_ = 0;
  TweenCallback onUpdate_;
  std::unique_ptr<Cold> cold_;
};

// Arithmetic of the value kinds a tweener moves.
template <class T>
struct TweenValue {
  // The value that adds nothing.
  static T Zero() { return T{}; }
  static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
  static T Add(const T& a, const T& b) { return a + b; }
  static T Scale(const T& a, float k) { return a * k; }
  static float Distance(const T& a, const T& b) {
    if constexpr (std::is_arithmetic_v<T>) return static_cast<float>(b > a ? b - a : a - b);
    else return glm::length(b - a);
  }
};
template <>
struct TweenValue<std::int64_t> {
  static std::int64_t Zero() { return 0; }
  static std::int64_t Lerp(std::int64_t a, std::int64_t b, float t);
  static std::int64_t Add(std::int64_t a, std::int64_t b) { return a + b; }
  static std::int64_t Scale(std::int64_t a, float k);
  static float Distance(std::int64_t a, std::int64_t b) { return static_cast<float>(static_cast<double>(b) - a); }
};
template <>
struct TweenValue<Color> {
  static Color Zero() { return {0, 0, 0, 0}; }
  static Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Scale(const Color& a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
  static float Distance(const Color& a, const Color& b) {
    return glm::length(Vector4(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a));
  }
};
template <>
struct TweenValue<Quaternion> {
  static Quaternion Zero() { return {1, 0, 0, 0}; }
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, t); }
  static Quaternion Add(const Quaternion& a, const Quaternion& b) { return b * a; }
  static Quaternion Scale(const Quaternion& a, float k) { return glm::slerp(Quaternion(1, 0, 0, 0), a, k); }
  static float Distance(const Quaternion& a, const Quaternion& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }
};
template <>
struct TweenValue<Rect> {
  static Rect Zero() { return {}; }
  static Rect Lerp(const Rect& a, const Rect& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.width + (b.width - a.width) * t,
            a.height + (b.height - a.height) * t};
  }
  static Rect Add(const Rect& a, const Rect& b) { return {a.x + b.x, a.y + b.y, a.width + b.width, a.height + b.height}; }
  static Rect Scale(const Rect& a, float k) { return {a.x * k, a.y * k, a.width * k, a.height * k}; }
  static float Distance(const Rect& a, const Rect& b) {
    return glm::length(Vector4(b.x - a.x, b.y - a.y, b.width - a.width, b.height - a.height));
  }
};

// A tween of one value through a getter and a setter. A custom path (shakes,
// punches, jumps) maps the eased progress to a value instead of the lerp.
template <class T>
class Tweener : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  using Path = std::function<T(float eased, const T& start, const T& end)>;

  Tweener(Getter get, Setter set, T end, float duration) : set_(std::move(set)), end_(end), get_(std::move(get)) {
    SetDuration(duration);
    // The short step writes through the setter unchecked: a tween without
    // one keeps the full step.
    if (!set_) return;
    if constexpr (std::is_same_v<T, float>) kind_ = Lane::Float;
    else if constexpr (std::is_same_v<T, Vector2>) kind_ = Lane::Vector2;
    else if constexpr (std::is_same_v<T, Vector3>) kind_ = Lane::Vector3;
    else if constexpr (std::is_same_v<T, Color>) kind_ = Lane::Color;
    Relane();
  }

  // A start value of the caller's instead of the getter's (From tweens).
  Tweener& From(T start) {
    fixedStart_ = true;
    start_ = start;
    return *this;
  }
  Tweener& SetPath(Path path) {
    Shape().path = std::move(path);
    return *this;
  }
  // Rounds written values (snapping) through `snap`.
  Tweener& SetSnap(std::function<T(const T&)> snap) {
    Shape().snap = std::move(snap);
    return *this;
  }
  const T& StartValue() const { return start_; }
  const T& EndValue() const { return endAbs_; }
  // A new end value; a running tween continues towards it from its start.
  void ChangeEndValue(T end) {
    end_ = end;
    if (hot_.run.started) endAbs_ = IsRelative() ? TweenValue<T>::Add(start_, end_) : end_;
  }

 protected:
  void Startup() override {
    if (!fixedStart_ && get_) start_ = get_();
    endAbs_ = IsRelative() ? TweenValue<T>::Add(start_, end_) : end_;
  }
  float Distance() const override { return TweenValue<T>::Distance(start_, endAbs_); }
  void StepBy(float dt) override {
    if (ClockBy(dt)) MoveToWith(ElapsedRaw() + dt, [this](float eased, float, int loop) { Set(eased, loop); });
  }
  void Apply(float eased, float, int loop) override { Set(eased, loop); }

 private:
  friend class TweenManager;

  // The manager's step of a plain tweener (its lane is set) in its steady
  // state; false when the full step must run.
  bool StepPlain(float dt) { return Running() && !Waiting() && StepRunning(dt); }
  // The same for a plain tweener known to be running past its delay.
  bool StepRunning(float dt) {
    float eased;
    int loop, before;
    if (!SteadyMoveRunning(dt, eased, loop, before)) return false;
    if (eased == 1) [[unlikely]]
      set_(endAbs_);
    else if (eased == 0) [[unlikely]]
      set_(start_);
    else
      set_(TweenValue<T>::Lerp(start_, endAbs_, eased));
    if (hot_.extras) [[unlikely]]
      AfterSteadyMove(before);
    return true;
  }

  void Set(float eased, int loop) {
    T from = start_, to = endAbs_;
    if (loopType() == LoopType::Incremental && loop > 0) {
      // Each loop carries on from where the last ended.
      T change = TweenValue<T>::Add(endAbs_, TweenValue<T>::Scale(start_, -1));
      T shift = TweenValue<T>::Scale(change, static_cast<float>(loop));
      from = TweenValue<T>::Add(start_, shift);
      to = TweenValue<T>::Add(endAbs_, shift);
    }
    T v;
    if (shape_ && shape_->path) v = shape_->path(eased, from, to);
    else if (eased == 1) v = to;  // completion writes the end value exactly
    else if (eased == 0) v = from;
    else v = TweenValue<T>::Lerp(from, to, eased);
    if (shape_ && shape_->snap) v = shape_->snap(v);
    if (set_) set_(v);
  }

  struct Custom {
    Path path;
    std::function<T(const T&)> snap;
  };
  Custom& Shape() {
    if (!shape_) {
      shape_ = std::make_unique<Custom>();
      shaped_ = true;
      Relane();
    }
    return *shape_;
  }

  Setter set_;
  T end_{};
  T start_{};
  T endAbs_{};
  bool fixedStart_ = false;
  std::unique_ptr<Custom> shape_;
  Getter get_;
};

// Tweens, intervals and callbacks on one timeline. A nested tween is driven
// by its sequence: the sequence's update kind and time base govern it.
class Sequence : public Tween {
 public:
  Sequence();
  ~Sequence() override;

  Sequence& Append(const std::shared_ptr<Tween>& t);
  Sequence& Prepend(const std::shared_ptr<Tween>& t);
  Sequence& Join(const std::shared_ptr<Tween>& t);
  Sequence& Insert(float atPosition, const std::shared_ptr<Tween>& t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback fn);
  Sequence& InsertCallback(float atPosition, TweenCallback fn);

  size_t ChildCount() const { return children_.size(); }

 protected:
  void Startup() override;
  void Apply(float eased, float progress, int loop) override;
  void KillNested() override;

 private:
  struct Child {
    float start;
    std::shared_ptr<Tween> tween;
  };
  struct Call {
    float at;
    TweenCallback fn;
  };
  bool Adopt(const std::shared_ptr<Tween>& t);
  void Grow(float end);

  std::vector<Child> children_;
  std::vector<Call> calls_;
  float lastStart_ = 0;
  float position_ = 0;  // timeline position last applied
  int loop_ = -1;
};

// The live tweens of one runtime.
class TweenManager {
 public:
  explicit TweenManager(Runtime& rt);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current runtime's manager.
  static TweenManager& Current();

  void Add(const std::shared_ptr<Tween>& t);
  void Remove(Tween* t);
  // Steps every live tween of this update kind.
  void Step(UpdateType type);

  size_t ActiveCount() const;
  // Live tweens with this target, in start order.
  std::vector<std::shared_ptr<Tween>> TweensOf(const void* targetKey) const;
  std::vector<std::shared_ptr<Tween>> TweensWithId(const std::string& id) const;
  std::vector<std::shared_ptr<Tween>> All() const;

  TweenLogLevel logLevel = TweenLogLevel::Default;

 private:
  friend class Tween;
  using List = std::vector<std::shared_ptr<Tween>>;
  static constexpr int kKinds = 3;

  // A tween's update kind changed: it moves to that kind's list.
  void Retype(Tween* t, UpdateType from);
  void Insert(const std::shared_ptr<Tween>& t);
  // A plain tweener's frame without the virtual step; false when the
  // full step must run.
  static inline bool StepPlain(Tween* t, float dt);  // defined in the source, its only caller
  void Sweep(List& live, UpdateType type);
  void PlaceMoved();
  template <class F>
  std::vector<std::shared_ptr<Tween>> Collect(F keep) const;

  Runtime& rt_;
  // One list per update kind, each in start order, so that a pass walks only
  // the tweens it steps.
  List lists_[kKinds];
  // Retyped while a pass was running: placed once it ends.
  List moved_;
  // A list holding killed, nested or retyped tweens, swept after its pass.
  bool garbage_[kKinds] = {};
  std::uint64_t serial_ = 0;
  std::vector<int> hooks_;
  bool stepping_ = false;
};

// The library's entry points.
class Tweens {
 public:
  template <class T>
  static std::shared_ptr<Tweener<T>> To(typename Tweener<T>::Getter get, typename Tweener<T>::Setter set, T end,
                                        float duration) {
    auto t = std::make_shared<Tweener<T>>(std::move(get), std::move(set), end, duration);
    TweenManager::Current().Add(t);
    return t;
  }
  static std::shared_ptr<Sequence> NewSequence();
  // A tween of one member of `target` (held weakly: once it is gone the
  // tween stops), with the target set so that kills by target find it.
  template <class V, class T, class G, class S>
  static std::shared_ptr<Tweener<V>> Member(const std::shared_ptr<T>& target, G get, S set, V end, float duration) {
    std::weak_ptr<T> weak = target;
    auto tw = To<V>(
        [weak, get] {
          auto t = weak.lock();
          return t ? get(*t) : V{};
        },
        [weak, set](const V& v) {
          if (auto t = weak.lock()) set(*t, v);
        },
        end, duration);
    tw->SetTarget(target);
    return tw;
  }
  // A tween that moves from zero to `by` and, each step, adds to the target
  // only what it moved since its last step (`add(target, delta)`), so several
  // of them on one value add up. The target is held weakly and set.
  template <class V, class T, class A>
  static std::shared_ptr<Tweener<V>> Additive(const std::shared_ptr<T>& target, A add, V by, float duration) {
    std::weak_ptr<T> weak = target;
    auto last = std::make_shared<V>(TweenValue<V>::Zero());
    auto tw = To<V>([] { return TweenValue<V>::Zero(); },
                    [weak, last, add](const V& v) {
                      auto t = weak.lock();
                      if (!t) return;
                      add(*t, TweenValue<V>::Add(v, TweenValue<V>::Scale(*last, -1)));
                      *last = v;
                    },
                    by, duration);
    tw->SetTarget(target);
    return tw;
  }
  // The same for a member read by `get` and written by `set`.
  template <class V, class T, class G, class S>
  static std::shared_ptr<Tweener<V>> Additive(const std::shared_ptr<T>& target, G get, S set, V by, float duration) {
    return Additive<V>(
        target, [get, set](T& t, const V& delta) { set(t, TweenValue<V>::Add(get(t), delta)); }, by, duration);
  }

  // Kills every tween of the target (completing each first when asked);
  // the number killed.
  template <class T>
  static int Kill(const std::shared_ptr<T>& target, bool complete = false) {
    return KillKey(target.get(), complete);
  }
  static int KillKey(const void* targetKey, bool complete = false);
  static int KillId(const std::string& id, bool complete = false);
  static int KillAll(bool complete = false);
  template <class T>
  static int Complete(const std::shared_ptr<T>& target) {
    return CompleteKey(target.get());
  }
  static int CompleteKey(const void* targetKey);
  template <class T>
  static bool IsTweening(const std::shared_ptr<T>& target) {
    return !TweenManager::Current().TweensOf(target.get()).empty();
  }
  static size_t ActiveCount() { return TweenManager::Current().ActiveCount(); }

  static TweenLogLevel LogLevel() { return TweenManager::Current().logLevel; }
  static void SetLogLevel(TweenLogLevel level) { TweenManager::Current().logLevel = level; }
  // Logs a warning of the library when the level admits warnings.
  static void Warn(const std::string& text);
};

}  // namespace platform
