#include "mvvm/watcher/ClickCooldownWatchers.h"
#include "mvvm/watcher/WatcherFields.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelMVVMWatcherClickCooldown) {
  using namespace Oskrel::MVVM::Watcher;
  Class<ButtonClickWatcher>("Oskrel.MVVM.Watcher.ButtonClickWatcher")
      .Field("Callback", CallbackOf<ButtonClickWatcher>())
      .Field("OpenCooldown", &ButtonClickWatcher::OpenCooldown)
      .Field("cooldownTime", &ButtonClickWatcher::cooldownTime)
      .Method("ResetCooldown", &ButtonClickWatcher::ResetCooldown);
  Class<TextHyperlinkClickWatcher>("Oskrel.MVVM.Watcher.TextHyperlinkClickWatcher")
      .Field("Callback", CallbackOf<TextHyperlinkClickWatcher>())
      .Field("OpenCooldown", &TextHyperlinkClickWatcher::OpenCooldown)
      .Field("cooldownTime", &TextHyperlinkClickWatcher::cooldownTime)
      .Method("ResetCooldown", &TextHyperlinkClickWatcher::ResetCooldown);
}
