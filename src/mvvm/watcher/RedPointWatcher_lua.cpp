#include "mvvm/watcher/RedPointWatcher.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelRedPointWatcher) {
  using Oskrel::MVVM::Watcher::RedPointWatcher;
  Class<RedPointWatcher>("Oskrel.MVVM.Watcher.RedPointWatcher")
      .Field("Count", &RedPointWatcher::Count)
      .Method("OnValueChanged", [](RedPointWatcher& w, bool show) { w.OnValueChanged(show); })
      .Method("OnValueChanged", [](RedPointWatcher& w, int count) { w.OnValueChanged(count); });
}
