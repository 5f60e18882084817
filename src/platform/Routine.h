#pragma once
// Routines use a pull protocol: a runner reads the current wait without
// stepping and decides itself whether to step. C++20 generators implement it;
// hand-written routines (frame counters, the Lua coroutine adapter) too.

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {  // game time: never done at time scale 0
  float seconds = 0;
};
struct WaitForSecondsRealtime {
  float seconds = 0;
};

class IRoutine;
class AsyncOperation;

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// A wait value with a done test. The engine itself treats it as "any other
// value" (one frame); the shared routine runner holds a routine while it is
// not done.
class IYieldObject {
 public:
  virtual ~IYieldObject() = default;
  virtual bool IsDone() = 0;
};

// Anything else yielded (a Lua value, say): waits one frame.
struct OpaqueValue {
  std::shared_ptr<void> value;
};

using YieldValue = std::variant<std::monostate,  // null: next frame
                                WaitForEndOfFrame, WaitForFixedUpdate, WaitForSeconds,
                                WaitForSecondsRealtime,
                                std::shared_ptr<IRoutine>,        // nested routine
                                std::shared_ptr<AsyncOperation>,  // IsDone() polled
                                std::shared_ptr<IYieldObject>,    // one frame
                                OpaqueValue>;                     // one frame

class IRoutine {
 public:
  virtual ~IRoutine() = default;
  // Advances to the next wait; false once the routine has ended.
  virtual bool Step() = 0;
  // The last yielded value; monostate before the first step and after the end.
  virtual YieldValue Current() const = 0;
  // The same value in place, for runners that only look at it (no copy);
  // null when the routine keeps none, then read Current. Valid until the
  // routine is stepped again.
  virtual const YieldValue* CurrentInPlace() const { return nullptr; }
  virtual void Reset() {}
  // A hint from a runner that walks many routines: fetch what the next step
  // will touch. Level 0 fetches what this object points to; level n passes
  // level n-1 on to the routine it steps (fetched by an earlier level 0).
  virtual void Prefetch(int /*level*/) const {}
};

// The routine's current value without a copy where it keeps one; `scratch`
// holds the copy otherwise.
inline const YieldValue& PeekCurrent(const IRoutine& r, YieldValue& scratch) {
  if (const YieldValue* v = r.CurrentInPlace()) return *v;
  scratch = r.Current();
  return scratch;
}

// An engine operation that completes later (bundle open, scene load, HTTP
// send). A routine waiting on one resumes in the first routine phase after
// it is done.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool IsDone() const { return done_; }
  virtual float Progress() const { return done_ ? 1.0f : progress_; }
  void SetProgress(float p) { progress_ = p; }
  void Complete() {
    progress_ = 1.0f;
    done_ = true;
  }

 private:
  bool done_ = false;
  float progress_ = 0;
};

// Generator type for routine bodies:
//   platform::Routine Blink(std::shared_ptr<Foo> self) { co_yield WaitForSeconds{1}; }
// Take parameters by value and never use a capturing lambda as the body.
class Routine : public IRoutine {
 public:
  struct promise_type {
    YieldValue current;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    template <class V>
      requires(!IsSharedPtr<std::remove_cvref_t<V>>::value)
    std::suspend_always yield_value(V&& v) {
      current = YieldValue(std::forward<V>(v));
      return {};
    }
    std::suspend_always yield_value(std::nullptr_t) {
      current = std::monostate{};
      return {};
    }
    template <class T>
    std::suspend_always yield_value(std::shared_ptr<T> p) {
      current = Upcast(std::move(p));
      return {};
    }
    void return_void() { current = std::monostate{}; }
    void unhandled_exception() {
      error = std::current_exception();
      current = std::monostate{};
    }

   private:
    template <class T>
    static YieldValue Upcast(std::shared_ptr<T> p) {
      if constexpr (std::is_convertible_v<T*, IRoutine*>)
        return std::shared_ptr<IRoutine>(std::move(p));
      else if constexpr (std::is_convertible_v<T*, AsyncOperation*>)
        return std::shared_ptr<AsyncOperation>(std::move(p));
      else if constexpr (std::is_convertible_v<T*, IYieldObject*>)
        return std::shared_ptr<IYieldObject>(std::move(p));
      else
        return OpaqueValue{std::move(p)};
    }
  };

  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() override {
    if (h_) h_.destroy();
  }

  bool Step() override {
    if (!h_ || h_.done()) return false;  // resuming a finished coroutine is undefined
    h_.resume();
    if (h_.promise().error) {
      auto e = std::exchange(h_.promise().error, nullptr);
      std::rethrow_exception(e);
    }
    return !h_.done();
  }
  YieldValue Current() const override {
    if (!h_ || h_.done()) return std::monostate{};
    return h_.promise().current;
  }
  const YieldValue* CurrentInPlace() const override {
    static const YieldValue kNone;
    if (!h_ || h_.done()) return &kNone;
    return &h_.promise().current;
  }

  // Moves the generator into shared ownership, as the runner holds routines.
  std::shared_ptr<IRoutine> Share() && { return std::make_shared<Routine>(std::move(*this)); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

inline bool IsNullWait(const YieldValue& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace platform
