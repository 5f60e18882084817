#include "mvvm/watcher/ColorWatchers.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelColorWatchers) {
  using namespace Oskrel::MVVM::Watcher;
  // A colour (native, or a table of r, g, b and an optional a) or an HTML text.
  Class<ImageColorWatcher>("Oskrel.MVVM.Watcher.ImageColorWatcher")
      .Method("OnValueChanged", [](ImageColorWatcher& w, const platform::Color& c) { w.OnValueChanged(c); })
      .Method("OnValueChanged", [](ImageColorWatcher& w, const std::string& html) { w.OnValueChanged(html); });
  Class<TextColorWatcher>("Oskrel.MVVM.Watcher.TextColorWatcher")
      .Method("OnValueChanged", [](TextColorWatcher& w, const platform::Color& c) { w.OnValueChanged(c); })
      .Method("OnValueChanged", [](TextColorWatcher& w, const char* html) { w.OnValueChanged(html); });
  Class<ImageFillAmountWatcher>("Oskrel.MVVM.Watcher.ImageFillAmountWatcher")
      .Method("OnValueChanged", &ImageFillAmountWatcher::OnValueChanged);
}
