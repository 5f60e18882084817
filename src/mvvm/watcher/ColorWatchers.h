#pragma once
// Value watchers for an image's colour and fill and a text's colour. A
// colour text is an HTML colour; one that does not parse is ignored.

#include <string>

#include "mvvm/watcher/RequiredTarget.h"
#include "platform/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Oskrel::MVVM::Watcher {

class ImageColorWatcher : public ValueComponentWatcher<platform::Image> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ImageColorWatcher, "Oskrel.MVVM.Watcher.ImageColorWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ImageColorWatcher>& b) {
    b.DisallowMultiple().Requires<platform::Image>();
    DescribeTarget(b);
  }
  void OnValueChanged(const platform::Color& c) { TargetOrThrow("OnValueChanged").SetColor(c); }
  void OnValueChanged(const std::string& html);
};

class TextColorWatcher : public ValueComponentWatcher<platform::Text> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::TextColorWatcher, "Oskrel.MVVM.Watcher.TextColorWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<TextColorWatcher>& b) {
    b.DisallowMultiple().Requires<platform::Text>();
    DescribeTarget(b);
  }
  void OnValueChanged(const platform::Color& c) { TargetOrThrow("OnValueChanged").SetColor(c); }
  // Null, empty and blank texts are ignored; a failure is logged, not thrown.
  void OnValueChanged(const char* html);
};

class ImageFillAmountWatcher : public ValueComponentWatcher<platform::Image> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ImageFillAmountWatcher, "Oskrel.MVVM.Watcher.ImageFillAmountWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ImageFillAmountWatcher>& b) {
    b.DisallowMultiple().Requires<platform::Image>();
    DescribeTarget(b);
  }
  void OnValueChanged(float f) { TargetOrThrow("OnValueChanged").SetFillAmount(f); }
};

}  // namespace Oskrel::MVVM::Watcher
