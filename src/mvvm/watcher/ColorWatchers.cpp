#include "mvvm/watcher/ColorWatchers.h"

#include <exception>

#include "core/utils/EngineExtend.h"
#include "platform/ColorUtility.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Oskrel::MVVM::Watcher {

void ImageColorWatcher::OnValueChanged(const std::string& html) {
  auto& image = TargetOrThrow("OnValueChanged");
  platform::Color c;
  if (platform::ColorUtility::TryParseHtmlString(html, c)) image.SetColor(c);
}

void TextColorWatcher::OnValueChanged(const char* html) {
  if (!html) return;
  std::string value(html);
  if (value.find_first_not_of(" \t\r\n\v\f") == std::string::npos) return;
  try {
    auto& text = TargetOrThrow("OnValueChanged");
    platform::Color c;
    if (platform::ColorUtility::TryParseHtmlString(value, c)) text.SetColor(c);
  } catch (const std::exception& e) {
    platform::Debug::LogError("name:" + gameObject()->Name() + ", path:" + ::EngineExtend::GetFullPath(transform()) +
                                  ", value:" + value + ", error:" + e.what(),
                              this);
  }
}

}  // namespace Oskrel::MVVM::Watcher
