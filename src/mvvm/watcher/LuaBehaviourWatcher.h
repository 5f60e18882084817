#pragma once
// Forwards a pushed value to the script instance of a scripted component:
// instance.OnValueChanged(instance, v).

#include "core/LuaBehaviour.h"
#include "mvvm/watcher/RequiredTarget.h"
#include "platform/lua/LuaValue.h"

namespace Oskrel::MVVM::Watcher {

class LuaBehaviourWatcher : public ValueComponentWatcher<Oskrel::LuaBehaviour> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::LuaBehaviourWatcher, "Oskrel.MVVM.Watcher.LuaBehaviourWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<LuaBehaviourWatcher>& b) {
    b.DisallowMultiple().Requires<Oskrel::LuaBehaviour>();
    DescribeTarget(b);
  }
  // A boolean, an integer, a text or a table, passed on as it is. Without
  // an instance or its function the error is logged and nothing is called;
  // a Lua error of the function propagates.
  void OnValueChanged(const platform::lua::LuaValue& v);
};

}  // namespace Oskrel::MVVM::Watcher
