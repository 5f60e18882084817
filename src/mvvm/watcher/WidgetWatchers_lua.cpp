#include "mvvm/watcher/WidgetWatchers.h"
#include "platform/lua/LuaBind.h"

namespace {
using platform::lua::LuaTable;
using RectList = std::vector<std::shared_ptr<platform::RectTransform>>;
}  // namespace

QUOR_LUA_BINDING(OskrelWidgetWatchers) {
  using namespace Oskrel::MVVM::Watcher;
  // Lists are read to their first nil; a nil list changes nothing.
  Class<ImageOutlineValueWatcher>("Oskrel.MVVM.Watcher.ImageOutlineValueWatcher")
      .Method("OnValueChanged", [](ImageOutlineValueWatcher& w, bool open) { w.OnValueChanged(open); })
      .Method("OnValueChanged", [](ImageOutlineValueWatcher& w, const LuaTable& openBlink) {
        if (!openBlink.IsNull()) w.OnValueChanged(openBlink.ToList<bool>());
      });
  Class<HollowCircleMaskValueWatcher>("Oskrel.MVVM.Watcher.HollowCircleMaskValueWatcher")
      .Method("OnValueChanged", &HollowCircleMaskValueWatcher::OnValueChanged);
  Class<HollowOutMaskValueWatcher>("Oskrel.MVVM.Watcher.HollowOutMaskValueWatcher")
      .Method("OnValueChanged", &HollowOutMaskValueWatcher::OnValueChanged);
  Class<UILineDrawValueWatcher>("Oskrel.MVVM.Watcher.UILineDrawValueWatcher")
      .Method("OnValueChanged",
              [](UILineDrawValueWatcher& w, const std::shared_ptr<platform::RectTransform>& t) { w.OnValueChanged(t); })
      .Method("OnValueChanged", [](UILineDrawValueWatcher& w, const LuaTable& list) {
        if (!list.IsNull()) w.OnValueChanged(list.ToList<std::shared_ptr<platform::RectTransform>>());
      });
  Class<RichTextScrollTextWatcher>("Oskrel.MVVM.Watcher.RichTextScrollTextWatcher")
      .Method("OnValueChanged", &RichTextScrollTextWatcher::OnValueChanged);
  Class<TextNumberScrollWatcher>("Oskrel.MVVM.Watcher.TextNumberScrollWatcher")
      .Method("OnValueChanged", &TextNumberScrollWatcher::OnValueChanged);
  Class<TextRainbowOpenWatcher>("Oskrel.MVVM.Watcher.TextRainbowOpenWatcher")
      .Method("OnValueChanged", &TextRainbowOpenWatcher::OnValueChanged);
  Class<TextRainbowWatcher>("Oskrel.MVVM.Watcher.TextRainbowWatcher")
      .Method("OnValueChanged", [](TextRainbowWatcher& w, int n) { w.OnValueChanged(n); })
      .Method("OnValueChanged", [](TextRainbowWatcher& w, const std::string& text) { w.OnValueChanged(text); });
}
