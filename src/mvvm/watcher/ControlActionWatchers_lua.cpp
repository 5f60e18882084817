#include "mvvm/watcher/ControlActionWatchers.h"
#include "mvvm/watcher/WatcherFields.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelMVVMWatcherControlActions) {
  using namespace Oskrel::MVVM::Watcher;
  Class<DropdownActionWatcher>("Oskrel.MVVM.Watcher.DropdownActionWatcher")
      .Field("Callback", CallbackOf<DropdownActionWatcher>());
  Class<SliderActionWatcher>("Oskrel.MVVM.Watcher.SliderActionWatcher")
      .Field("Callback", CallbackOf<SliderActionWatcher>());
  Class<ToggleActionWatcher>("Oskrel.MVVM.Watcher.ToggleActionWatcher")
      .Field("Callback", CallbackOf<ToggleActionWatcher>());
  Class<ScrollRectActionWatcher>("Oskrel.MVVM.Watcher.ScrollRectActionWatcher")
      .Field("Callback", CallbackOf<ScrollRectActionWatcher>());
  Class<UIParticleActionWatcher>("Oskrel.MVVM.Watcher.UIParticleActionWatcher")
      .Field("Callback", CallbackOf<UIParticleActionWatcher>());
  Class<AnimationEventWatcher>("Oskrel.MVVM.Watcher.AnimationEventWatcher")
      .Field("Callback", &AnimationEventWatcher::Callback)
      .Method("TriggerEvent", &AnimationEventWatcher::TriggerEvent);
}
