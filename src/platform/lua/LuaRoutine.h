#pragma once
// A Lua coroutine run as a native routine: Step resumes it, Current is the
// value it yielded (engine waits and native routines pass through, nil is
// "next frame", anything else waits one frame as an opaque value), it ends
// when the function returns, and a Lua error is thrown from Step as LuaError.
// Scripts make one with util.routine(fn, ...).

#include <memory>

#include "platform/Routine.h"
#include "platform/lua/LuaValue.h"

namespace platform::lua {

class LuaRoutine : public IRoutine {
 public:
  // The coroutine is a fresh thread holding the function and its arguments.
  explicit LuaRoutine(LuaRef thread, int nargs);

  bool Step() override;
  YieldValue Current() const override { return current_; }
  const YieldValue* CurrentInPlace() const override { return &current_; }
  void Prefetch(int level) const override {
    if (level == 0 && co_) __builtin_prefetch(co_);
  }
  bool Finished() const { return finished_; }

 private:
  // The thread and its environment, resolved once: the reference keeps both
  // alive, so a step needs no registry lookup.
  lua_State* co_ = nullptr;
  EnvCore* core_ = nullptr;
  int pendingArgs_;
  bool started_ = false;
  bool finished_ = false;
  YieldValue current_;
  LuaRef thread_;
};

// The yielded value at idx as a wait.
YieldValue ToYield(lua_State* L, int idx);

}  // namespace platform::lua
