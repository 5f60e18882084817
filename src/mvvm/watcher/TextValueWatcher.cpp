#include "mvvm/watcher/TextValueWatcher.h"

#include "platform/GameObject.h"
#include "platform/NumberFormat.h"

namespace Oskrel::MVVM::Watcher {

void TextValueWatcher::OnValueChanged(int value) {
  OnValueChanged(platform::NumberFormat::N0(std::int64_t{value}, platform::CurrentCulture()));
}

void TextValueWatcher::OnValueChanged(const std::string& text) {
  if (auto go = gameObject()) setText_.SetOrLog(*go, text, GetType().name, kNoLabel);
}

}  // namespace Oskrel::MVVM::Watcher
