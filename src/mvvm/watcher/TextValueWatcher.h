#pragma once
// Shows a pushed value on the label of its own object: a number grouped
// with the current culture ("N0"), a text as it is.

#include <string>

#include "mvvm/INotifyValueChanged.h"
#include "mvvm/ViewWatcher.h"
#include "uikit/TextSetter.h"

namespace Oskrel::MVVM::Watcher {

class TextValueWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::TextValueWatcher, "Oskrel.MVVM.Watcher.TextValueWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<TextValueWatcher>& b) { b.DisallowMultiple(); }

  static constexpr const char* kNoLabel = " requires a UI text, a text-mesh text or a rich-text mesh";

  void OnValueChanged(int value);
  void OnValueChanged(const std::string& text);

 private:
  Oskrel::TextSetter setText_;
};

}  // namespace Oskrel::MVVM::Watcher
