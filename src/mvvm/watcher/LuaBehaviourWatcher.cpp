#include "mvvm/watcher/LuaBehaviourWatcher.h"

#include "core/utils/Extension.h"
#include "platform/Log.h"
#include "platform/lua/LuaBind.h"

namespace Oskrel::MVVM::Watcher {

void LuaBehaviourWatcher::OnValueChanged(const platform::lua::LuaValue& v) {
  auto& behaviour = TargetOrThrow("OnValueChanged");
  platform::lua::LuaTable instance = behaviour.ScriptInstance();
  if (instance.IsNull()) {
    platform::Debug::LogError("LuaBehaviour on " + ::Extension::ScenePath(transform()) + " has no scriptInstance", this);
    return;
  }
  auto fn = instance.Get<platform::lua::LuaValue>("OnValueChanged");
  const auto* f = fn.If<platform::lua::LuaFunction>();
  if (!f) {
    platform::Debug::LogError("LuaBehaviour on " + ::Extension::ScenePath(transform()) + " not implement OnValueChanged",
                              this);
    return;
  }
  f->Invoke<void>(instance, v);
}

}  // namespace Oskrel::MVVM::Watcher
