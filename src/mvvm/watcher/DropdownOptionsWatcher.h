#pragma once
// Replaces a dropdown's options with a Lua list of texts. Nothing is raised
// and the shown caption stays until the dropdown refreshes it.

#include <string>
#include <vector>

#include "mvvm/watcher/RequiredTarget.h"
#include "platform/ui/Dropdown.h"

namespace Oskrel::MVVM::Watcher {

class DropdownOptionsWatcher : public ValueComponentWatcher<platform::Dropdown> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::DropdownOptionsWatcher, "Oskrel.MVVM.Watcher.DropdownOptionsWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<DropdownOptionsWatcher>& b) {
    b.DisallowMultiple().Requires<platform::Dropdown>();
    DescribeTarget(b);
  }
  // Null only empties the list.
  void OnValueChanged(const std::vector<std::string>* texts) {
    auto& dropdown = TargetOrThrow("OnValueChanged");
    dropdown.ClearOptions();
    if (texts) dropdown.AddOptions(*texts);
  }
};

}  // namespace Oskrel::MVVM::Watcher
