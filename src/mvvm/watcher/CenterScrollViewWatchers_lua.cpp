#include "mvvm/watcher/CenterScrollViewWatchers.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(FendoCenterScrollViewWatchers) {
  Class<Fendo::CenterScrollViewActionWatcher>("Fendo.CenterScrollViewActionWatcher")
      .Field("Callback", &Fendo::CenterScrollViewActionWatcher::Callback);
  Class<Fendo::CenterScrollViewValueWatcher>("Fendo.CenterScrollViewValueWatcher")
      .Method("OnValueChanged", &Fendo::CenterScrollViewValueWatcher::OnValueChanged);
}
