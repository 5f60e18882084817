#include "mvvm/watcher/NotificationWatcher.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelNotificationWatcher) {
  using Oskrel::MVVM::Watcher::NotificationWatcher;
  Class<NotificationWatcher>("Oskrel.MVVM.Watcher.NotificationWatcher")
      .Field("Badge", &NotificationWatcher::Badge)
      .Method("OnValueChanged", [](NotificationWatcher& w, bool show) { w.OnValueChanged(show); })
      .Method("OnValueChanged", [](NotificationWatcher& w, int count) { w.OnValueChanged(count); });
}
