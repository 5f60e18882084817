#include "mvvm/watcher/ListScrollActionWatcher.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelMVVMWatcherListScrollAction) {
  using Oskrel::MVVM::Watcher::ListScrollActionWatcher;
  Class<ListScrollActionWatcher>("Oskrel.MVVM.Watcher.ListScrollActionWatcher")
      .Field("Target", &ListScrollActionWatcher::Target)
      .Field("Callback", &ListScrollActionWatcher::Callback);
}
