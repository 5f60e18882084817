#pragma once
// A number that counts from the shown value to a pushed one in at most
// MaxFadeCount steps, FPS steps per real second, on the label of its own
// object. Integers count natively; the scripts' big numbers (Lua tables
// with arithmetic metamethods and a ToString method) count through a small
// Lua stepper compiled per count. The first value of a kind, and any value
// pushed while the object is inactive, is shown at once.

#include <memory>
#include <string>

#include "mvvm/INotifyValueChanged.h"
#include "mvvm/ViewWatcher.h"
#include "platform/Routine.h"
#include "platform/lua/LuaValue.h"
#include "uikit/TextSetter.h"

namespace Oskrel::MVVM::Watcher {

class NumberDanceWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::NumberDanceWatcher, "Oskrel.MVVM.Watcher.NumberDanceWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<NumberDanceWatcher>& b) {
    b.DisallowMultiple().Field("FPS", &NumberDanceWatcher::FPS).Field("MaxFadeCount", &NumberDanceWatcher::MaxFadeCount);
  }

  static constexpr const char* kNoLabel = " requires a UI text or a text-mesh text";
  // Called with (current, target, fadeCount); returns the stepper, which
  // gives {value, text} per step and {target, text, true} at the end: when
  // the target is reached or passed, at the fadeCount-th step (a truncated
  // step falls short, as the integer count's last step sets the target), or
  // when a step leaves the value where it was (a zero step), so no count
  // runs forever.
  static constexpr const char* kStepperChunk = R"(local current, target, fadeCount = ...
local step = (target - current) / fadeCount
local up = current <= target
local steps = 0
return function()
  local previous = current
  current = current + step
  steps = steps + 1
  if steps >= fadeCount or (up and current >= target) or (not up and current <= target)
     or (current <= previous and previous <= current) then
    return { target, target:ToString(), true }
  end
  return { current, current:ToString() }
end
)";

  int FPS = 20;
  int MaxFadeCount = 10;

  void OnValueChanged(int value);
  // A big number; null changes nothing.
  void OnValueChanged(const platform::lua::LuaTable& value);

  // The shown integer (tests, tools).
  int CurrentValue() const { return currentValue_; }

 protected:
  void OnDisable() override;

 private:
  enum class NumberKind { None = 0, Int = 1, BigInt = 2 };

  static platform::Routine IntCount(std::weak_ptr<NumberDanceWatcher> self);
  static platform::Routine BigCount(std::weak_ptr<NumberDanceWatcher> self);
  void ShowInt();
  void ShowBig(const platform::lua::LuaTable& value);
  void Show(const std::string& text);
  bool ActiveInScene() const;
  // Settings below 1 count as 1: 0 steps would divide by zero, 0 per
  // second wait forever.
  int StepsPerSecond() const { return FPS < 1 ? 1 : FPS; }
  int FadeCount() const { return MaxFadeCount < 1 ? 1 : MaxFadeCount; }

  bool initialized_ = false;
  NumberKind numberKind_ = NumberKind::None;
  int targetValue_ = 0;
  int currentValue_ = 0;
  platform::lua::LuaTable targetBigInt_;
  platform::lua::LuaTable currentBigInt_;
  Oskrel::TextSetter setText_{false};
};

}  // namespace Oskrel::MVVM::Watcher
