#include "mvvm/watcher/NumberDanceWatcher.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/LuaModule.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/lua/LuaBind.h"

namespace Oskrel::MVVM::Watcher {

using platform::lua::LuaFunction;
using platform::lua::LuaTable;
using platform::lua::LuaValue;

namespace {

std::string TextOf(const LuaValue& v) {
  if (const auto* s = v.If<std::string>()) return *s;
  if (const auto* i = v.If<std::int64_t>()) return platform::NumberFormat::Int(*i);
  if (const auto* d = v.If<double>()) return platform::NumberFormat::Shortest(*d);
  return std::string();
}

LuaValue First(const std::vector<LuaValue>& results) { return results.empty() ? LuaValue() : results.front(); }

template <class T>
T FirstOf(const std::vector<LuaValue>& results) {
  if (results.empty()) return T();
  if (const T* t = results.front().If<T>()) return *t;
  return T();
}

}  // namespace

bool NumberDanceWatcher::ActiveInScene() const {
  auto go = gameObject();
  return go && go->activeInHierarchy();
}

void NumberDanceWatcher::Show(const std::string& text) {
  if (auto go = gameObject()) setText_.SetOrLog(*go, text, GetType().name, kNoLabel);
}

void NumberDanceWatcher::ShowInt() { Show(platform::NumberFormat::N0(std::int64_t{currentValue_}, platform::CurrentCulture())); }

void NumberDanceWatcher::ShowBig(const LuaTable& value) {
  if (value.IsDisposed()) {
    platform::Debug::LogError(std::string(GetType().name) + ": the big number belongs to a disposed Lua environment",
                              this);
    return;
  }
  auto toString = value.Get<LuaFunction>("ToString");
  if (toString.IsNull()) throw platform::lua::LuaError("attempt to call a nil value (method 'ToString')", "");
  Show(TextOf(First(toString.Call(value))));
}

void NumberDanceWatcher::OnValueChanged(int value) {
  if (numberKind_ != NumberKind::Int) {
    numberKind_ = NumberKind::Int;
    initialized_ = false;
  }
  StopAllCoroutines();
  targetValue_ = value;
  if (initialized_ && ActiveInScene()) {
    if (currentValue_ == value) return;
    StartCoroutine(IntCount(std::static_pointer_cast<NumberDanceWatcher>(shared_from_this())));
    return;
  }
  initialized_ = true;
  currentValue_ = value;
  ShowInt();
}

void NumberDanceWatcher::OnValueChanged(const LuaTable& value) {
  if (value.IsNull()) return;
  if (numberKind_ != NumberKind::BigInt) {
    numberKind_ = NumberKind::BigInt;
    initialized_ = false;
  }
  StopAllCoroutines();
  targetBigInt_ = value;
  // A shown value from a disposed environment cannot be counted from.
  if (initialized_ && ActiveInScene() && !currentBigInt_.IsDisposed()) {
    StartCoroutine(BigCount(std::static_pointer_cast<NumberDanceWatcher>(shared_from_this())));
    return;
  }
  initialized_ = true;
  currentBigInt_ = value;
  ShowBig(value);
}

platform::Routine NumberDanceWatcher::IntCount(std::weak_ptr<NumberDanceWatcher> weak) {
  auto self = weak.lock();
  if (!self) co_return;
  // 64-bit: the difference of two ints (INT_MIN to INT_MAX) does not fit one.
  const std::int64_t d = std::int64_t{self->targetValue_} - self->currentValue_;
  const std::int64_t c = std::min<std::int64_t>(d < 0 ? -d : d, self->FadeCount());
  if (c == 0) co_return;
  const std::int64_t s = d / c;
  for (std::int64_t i = 1; i <= c; ++i) {
    // Every value lies between the start and the target, so it fits an int.
    self->currentValue_ = i == c ? self->targetValue_ : static_cast<int>(self->currentValue_ + s);
    self->ShowInt();
    const float wait = 1.0f / static_cast<float>(self->StepsPerSecond());
    self.reset();
    co_yield platform::WaitForSecondsRealtime{wait};
    self = weak.lock();
    if (!self) co_return;
  }
}

platform::Routine NumberDanceWatcher::BigCount(std::weak_ptr<NumberDanceWatcher> weak) {
  // The chunk, the stepper and the current list live in this frame: ending,
  // or being stopped early, releases them.
  LuaFunction chunk;
  LuaFunction stepper;
  LuaTable list;
  {
    auto self = weak.lock();
    if (!self) co_return;
    auto module = Quor::LuaModule::Inst();
    auto env = module ? module->LuaEnv() : nullptr;
    if (!env || env->IsDisposed() || env->Core() != self->targetBigInt_.Core()) {
      platform::Debug::LogError(std::string(self->GetType().name) + ": no Lua environment to count in; shown at once",
                                self.get());
      self->currentBigInt_ = self->targetBigInt_;
      self->ShowBig(self->targetBigInt_);
      co_return;
    }
    chunk = env->LoadString(kStepperChunk, "chunk");
    stepper = FirstOf<LuaFunction>(chunk.Call(self->currentBigInt_, self->targetBigInt_, self->FadeCount()));
  }
  for (;;) {
    auto self = weak.lock();
    if (!self || stepper.IsDisposed()) co_return;  // gone with its environment
    list = FirstOf<LuaTable>(stepper.Call());
    if (list.IsNull()) co_return;
    self->currentBigInt_ = list.Get<LuaTable>(1);
    self->Show(TextOf(list.Get<LuaValue>(2)));
    if (!list.Get<LuaValue>(3).IsNil()) {
      list.Dispose();
      stepper.Dispose();
      chunk.Dispose();
      co_return;
    }
    const float wait = 1.0f / static_cast<float>(self->StepsPerSecond());
    self.reset();
    co_yield platform::WaitForSecondsRealtime{wait};
    list.Dispose();
  }
}

void NumberDanceWatcher::OnDisable() {
  // A count under way ends on its target.
  if (RoutineCount() == 0) return;
  StopAllCoroutines();
  if (numberKind_ == NumberKind::Int) {
    currentValue_ = targetValue_;
    ShowInt();
  } else if (numberKind_ == NumberKind::BigInt) {
    currentBigInt_ = targetBigInt_;
    // Torn down after its environment: nothing left to show it with.
    if (!targetBigInt_.IsDisposed()) ShowBig(targetBigInt_);
  }
}

}  // namespace Oskrel::MVVM::Watcher
