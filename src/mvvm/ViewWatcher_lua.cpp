#include "mvvm/ViewWatcher.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelMVVMViewWatcher) {
  using Oskrel::MVVM::ViewWatcher;
  Class<ViewWatcher>("Oskrel.MVVM.ViewWatcher")
      .Field("Path", &ViewWatcher::Path)
      .Field("Static", &ViewWatcher::Static)
      .Property("NotifyType", &ViewWatcher::NotifyType)
      .Constant("kNotifyViewChanged", ViewWatcher::kNotifyViewChanged)
      .Constant("kNotifyAction", ViewWatcher::kNotifyAction);
}
