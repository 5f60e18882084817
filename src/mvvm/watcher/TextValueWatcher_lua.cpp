#include "mvvm/watcher/TextValueWatcher.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelTextValueWatcher) {
  using Oskrel::MVVM::Watcher::TextValueWatcher;
  Class<TextValueWatcher>("Oskrel.MVVM.Watcher.TextValueWatcher")
      .Method("OnValueChanged", [](TextValueWatcher& w, int value) { w.OnValueChanged(value); })
      .Method("OnValueChanged", [](TextValueWatcher& w, const std::string& text) { w.OnValueChanged(text); });
}
