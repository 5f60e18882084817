#include "mvvm/watcher/LocalizedWatchers.h"

namespace Oskrel::MVVM::Watcher {

using Oskrel::Locale::FormatArgs;

void LocalizedTextWatcher::OnValueChanged(const std::string& key) {
  auto& t = TargetOrThrow("OnValueChanged");
  t.SetArgs(std::nullopt);
  t.SetKey(key);
}

void LocalizedTextWatcher::OnValueChanged(const FormatArgs& list) {
  if (list.empty()) return;
  auto& t = TargetOrThrow("OnValueChanged");
  if (list.size() == 1) {
    const auto* key = std::get_if<std::string>(&list[0]);
    t.SetArgs(std::nullopt);
    t.SetKey(key ? *key : std::string());
    return;
  }
  t.Format(list[0], FormatArgs(list.begin() + 1, list.end()));
}

void LocalizedTextArgsWatcher::OnValueChanged(const Oskrel::Locale::FormatArg& arg) {
  TargetOrThrow("OnValueChanged").SetArgs(FormatArgs{arg});
}

void LocalizedTextArgsWatcher::OnValueChanged(const FormatArgs& list) {
  TargetOrThrow("OnValueChanged").SetArgs(list);
}

}  // namespace Oskrel::MVVM::Watcher
