#include "mvvm/watcher/NumberDanceWatcher.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelNumberDanceWatcher) {
  using Oskrel::MVVM::Watcher::NumberDanceWatcher;
  using platform::lua::LuaTable;
  Class<NumberDanceWatcher>("Oskrel.MVVM.Watcher.NumberDanceWatcher")
      .Field("FPS", &NumberDanceWatcher::FPS)
      .Field("MaxFadeCount", &NumberDanceWatcher::MaxFadeCount)
      .Method("OnValueChanged", [](NumberDanceWatcher& w, int value) { w.OnValueChanged(value); })
      .Method("OnValueChanged", [](NumberDanceWatcher& w, const LuaTable& value) { w.OnValueChanged(value); });
}
