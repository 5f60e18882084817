#pragma once
// A component's slot in the runtime's timed-state phase: attached while the
// component is enabled, so disabled or destroyed components cost nothing.

#include <functional>

namespace platform {

class Runtime;

class TimedHook {
 public:
  TimedHook() = default;
  TimedHook(const TimedHook&) = delete;
  TimedHook& operator=(const TimedHook&) = delete;
  ~TimedHook() { Detach(); }

  // Replaces any earlier attachment. `step` runs once per frame.
  void Attach(std::function<void()> step);
  void Detach();
  bool Attached() const { return id_ != 0; }

 private:
  int id_ = 0;
  Runtime* runtime_ = nullptr;  // ids are per runtime
};

}  // namespace platform
