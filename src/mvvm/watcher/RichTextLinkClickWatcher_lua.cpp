#include "mvvm/watcher/RichTextLinkClickWatcher.h"
#include "mvvm/watcher/WatcherFields.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelMVVMWatcherRichTextLinkClick) {
  using Oskrel::MVVM::Watcher::RichTextLinkClickWatcher;
  Class<RichTextLinkClickWatcher>("Oskrel.MVVM.Watcher.RichTextLinkClickWatcher")
      .Field("Callback", Oskrel::MVVM::Watcher::CallbackOf<RichTextLinkClickWatcher>());
}
