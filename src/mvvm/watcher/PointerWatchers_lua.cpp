#include "mvvm/watcher/PointerWatchers.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelMVVMWatcherPointer) {
  using namespace Oskrel::MVVM::Watcher;
  Class<PointerDownWatcher>("Oskrel.MVVM.Watcher.PointerDownWatcher").Field("Callback", &PointerDownWatcher::Callback);
  Class<PointerUpWatcher>("Oskrel.MVVM.Watcher.PointerUpWatcher").Field("Callback", &PointerUpWatcher::Callback);
  Class<PointerEnterWatcher>("Oskrel.MVVM.Watcher.PointerEnterWatcher")
      .Field("Callback", &PointerEnterWatcher::Callback);
  Class<PointerExitWatcher>("Oskrel.MVVM.Watcher.PointerExitWatcher").Field("Callback", &PointerExitWatcher::Callback);
  Class<MultiClickWatcher>("Oskrel.MVVM.Watcher.MultiClickWatcher")
      .Field("Callback", &MultiClickWatcher::Callback)
      .Field("HoldTime", &MultiClickWatcher::HoldTime)
      .Field("ClickCount", &MultiClickWatcher::ClickCount);
}
