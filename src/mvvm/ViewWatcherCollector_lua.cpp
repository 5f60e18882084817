#include "mvvm/ViewWatcherCollector.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelMVVMViewWatcherCollector) {
  using Oskrel::MVVM::ViewWatcherCollector;
  using Oskrel::MVVM::ViewWatcherList;
  using platform::lua::LuaValue;
  using Field = ViewWatcherCollector::WatcherBindField;

  Class<Field>("Oskrel.MVVM.ViewWatcherCollector.WatcherBindField")
      .Constructor<>()
      .Field("Watcher", &Field::Watcher)
      .Field("Type", &Field::Type)
      .Field("Path", &Field::Path);

  // The one place that decides how scripts index a collected list: a Count
  // and 0-based elements; anything outside the range reads nil.
  Class<ViewWatcherList>("Oskrel.MVVM.ViewWatcherList")
      .Meta("__index",
            [](const ViewWatcherList& l, long long i) -> LuaValue {
              auto w = l.At(i);
              if (!w) return LuaValue();
              return LuaValue(std::static_pointer_cast<platform::Object>(w));
            })
      .Meta("__index", [](const ViewWatcherList& l, const std::string& key) -> LuaValue {
        if (key == "Count") return LuaValue(static_cast<int64_t>(l.Count()));
        return LuaValue();
      });

  Class<ViewWatcherCollector>("Oskrel.MVVM.ViewWatcherCollector")
      .Field("WatcherBindList", &ViewWatcherCollector::WatcherBindList)
      .Method("Collect", &ViewWatcherCollector::Collect, Defaults(false))
      .Method("GetWatcher", &ViewWatcherCollector::GetWatcher, Defaults(false));
}
