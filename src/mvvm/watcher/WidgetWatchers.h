#pragma once
// Value watchers over the UI graphics and rich-text widgets: image
// outline, hole masks, line drawing, marquee text, rolling numbers and
// rainbow text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mvvm/watcher/RequiredTarget.h"
#include "platform/RectTransform.h"
#include "richtext/RichTextScroll.h"
#include "uigraphics/HollowCircleMask.h"
#include "uigraphics/HollowOutMask.h"
#include "uigraphics/ImageOutline.h"
#include "uigraphics/TextNumberScroll.h"
#include "uigraphics/TextRainbow.h"
#include "uigraphics/UILineDraw.h"

namespace Oskrel::MVVM::Watcher {

class ImageOutlineValueWatcher : public ValueComponentWatcher<::ImageOutline> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ImageOutlineValueWatcher, "Oskrel.MVVM.Watcher.ImageOutlineValueWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ImageOutlineValueWatcher>& b) {
    b.DisallowMultiple().Requires<::ImageOutline>();
    DescribeTarget(b);
  }
  void OnValueChanged(bool open) { TargetOrThrow("OnValueChanged").SetOpenOutline(open); }
  // {open, blink}: blink false when left out; {} switches both off.
  void OnValueChanged(const std::vector<bool>& openBlink);
};

class HollowCircleMaskValueWatcher : public ValueComponentWatcher<Quor::HollowCircleMask> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::HollowCircleMaskValueWatcher,
              "Oskrel.MVVM.Watcher.HollowCircleMaskValueWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<HollowCircleMaskValueWatcher>& b) {
    b.DisallowMultiple().Requires<Quor::HollowCircleMask>();
    DescribeTarget(b);
  }
  void OnValueChanged(const std::shared_ptr<platform::RectTransform>& t) { TargetOrThrow("OnValueChanged").SetTarget(t); }
};

class HollowOutMaskValueWatcher : public ValueComponentWatcher<Quor::HollowOutMask> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::HollowOutMaskValueWatcher, "Oskrel.MVVM.Watcher.HollowOutMaskValueWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<HollowOutMaskValueWatcher>& b) {
    b.DisallowMultiple().Requires<Quor::HollowOutMask>();
    DescribeTarget(b);
  }
  // Through the mask's Target property: the hole follows on the next frame.
  void OnValueChanged(const std::shared_ptr<platform::RectTransform>& t) {
    TargetOrThrow("OnValueChanged").SetTargetProperty(t);
  }
};

class UILineDrawValueWatcher : public ValueComponentWatcher<XLine::UILineDraw> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::UILineDrawValueWatcher, "Oskrel.MVVM.Watcher.UILineDrawValueWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<UILineDrawValueWatcher>& b) {
    b.DisallowMultiple().Requires<XLine::UILineDraw>();
    DescribeTarget(b);
  }
  // One more point; null is ignored.
  void OnValueChanged(const std::shared_ptr<platform::RectTransform>& t);
  // A non-empty list adds its points in order; an empty one clears the line.
  void OnValueChanged(const std::vector<std::shared_ptr<platform::RectTransform>>& list);
};

class RichTextScrollTextWatcher : public ValueComponentWatcher<::RichTextScroll> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::RichTextScrollTextWatcher, "Oskrel.MVVM.Watcher.RichTextScrollTextWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<RichTextScrollTextWatcher>& b) {
    b.DisallowMultiple().Requires<::RichTextScroll>();
    DescribeTarget(b);
  }
  // Queued on the marquee.
  void OnValueChanged(const std::string& text) { TargetOrThrow("OnValueChanged").SetText(text); }
};

class TextNumberScrollWatcher : public ValueComponentWatcher<::TextNumberScroll> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::TextNumberScrollWatcher, "Oskrel.MVVM.Watcher.TextNumberScrollWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<TextNumberScrollWatcher>& b) {
    b.DisallowMultiple().Requires<::TextNumberScroll>();
    DescribeTarget(b);
  }
  void OnValueChanged(std::int64_t n) { TargetOrThrow("OnValueChanged").Scroll(n); }
};

class TextRainbowOpenWatcher : public ValueComponentWatcher<Quor::TextRainbow> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::TextRainbowOpenWatcher, "Oskrel.MVVM.Watcher.TextRainbowOpenWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<TextRainbowOpenWatcher>& b) {
    b.DisallowMultiple().Requires<Quor::TextRainbow>();
    DescribeTarget(b);
  }
  void OnValueChanged(bool open) { TargetOrThrow("OnValueChanged").SetOpenRainbow(open); }
};

class TextRainbowWatcher : public ValueComponentWatcher<Quor::TextRainbow> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::TextRainbowWatcher, "Oskrel.MVVM.Watcher.TextRainbowWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<TextRainbowWatcher>& b) {
    b.DisallowMultiple().Requires<Quor::TextRainbow>();
    DescribeTarget(b);
  }
  // Grouped thousands, no decimals: 1234567 -> "1,234,567".
  void OnValueChanged(int n);
  void OnValueChanged(const std::string& text) { TargetOrThrow("OnValueChanged").SetText(text); }
};

}  // namespace Oskrel::MVVM::Watcher
