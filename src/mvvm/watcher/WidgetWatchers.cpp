#include "mvvm/watcher/WidgetWatchers.h"

#include "platform/NumberFormat.h"

namespace Oskrel::MVVM::Watcher {

void ImageOutlineValueWatcher::OnValueChanged(const std::vector<bool>& openBlink) {
  auto& outline = TargetOrThrow("OnValueChanged");
  if (openBlink.empty()) {
    outline.SetOpenOutline(false);
    outline.SetOutlineBlink(false);
    return;
  }
  outline.SetOpenOutline(openBlink[0]);
  outline.SetOutlineBlink(openBlink.size() > 1 && openBlink[1]);
}

void UILineDrawValueWatcher::OnValueChanged(const std::shared_ptr<platform::RectTransform>& t) {
  auto& line = TargetOrThrow("OnValueChanged");
  if (t) line.AddTarget(t);
}

void UILineDrawValueWatcher::OnValueChanged(const std::vector<std::shared_ptr<platform::RectTransform>>& list) {
  auto& line = TargetOrThrow("OnValueChanged");
  if (list.empty()) line.ClearTargets();
  else line.AddTargets(list);
}

void TextRainbowWatcher::OnValueChanged(int n) { TargetOrThrow("OnValueChanged").SetText(platform::NumberFormat::N0(std::int64_t{n})); }

}  // namespace Oskrel::MVVM::Watcher
