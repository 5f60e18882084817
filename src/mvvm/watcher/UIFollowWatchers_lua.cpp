#include "mvvm/watcher/UIFollowWatchers.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(FendoUIFollowWatchers) {
  Class<Fendo::UIFollowTargetWatcher>("Fendo.UIFollowTargetWatcher")
      .Method("OnValueChanged", &Fendo::UIFollowTargetWatcher::OnValueChanged);
  Class<Fendo::UIFollowCameraWatcher>("Fendo.UIFollowCameraWatcher")
      .Method("OnValueChanged", &Fendo::UIFollowCameraWatcher::OnValueChanged);
}
