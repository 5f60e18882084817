#include "mvvm/watcher/WatcherFields.h"
#include "mvvm/watcher/WidgetActionWatchers.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelMVVMWatcherWidgetActions) {
  using namespace Oskrel::MVVM::Watcher;
  Class<HpSliderActionWatcher>("Oskrel.MVVM.Watcher.HpSliderActionWatcher")
      .Field("Callback", CallbackOf<HpSliderActionWatcher>());
  Class<LongTouchWatcher>("Oskrel.MVVM.Watcher.LongTouchWatcher").Field("Callback", CallbackOf<LongTouchWatcher>());
  Class<RichTextScrollActionWatcher>("Oskrel.MVVM.Watcher.RichTextScrollActionWatcher")
      .Field("Callback", CallbackOf<RichTextScrollActionWatcher>());
  Class<TextNumberScrollActionWatcher>("Oskrel.MVVM.Watcher.TextNumberScrollActionWatcher")
      .Field("Callback", CallbackOf<TextNumberScrollActionWatcher>());
}
