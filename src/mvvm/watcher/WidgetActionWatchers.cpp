#include "mvvm/watcher/WidgetActionWatchers.h"

namespace Oskrel::MVVM::Watcher {

void HpSliderActionWatcher::Describe(platform::TypeBuilder<HpSliderActionWatcher>& b) {
  b.DisallowMultiple().Requires<HpSlider>();
  DescribeTarget(b);
}

void LongTouchWatcher::Describe(platform::TypeBuilder<LongTouchWatcher>& b) {
  b.DisallowMultiple().Requires<Oskrel::LongTouch>();
  DescribeTarget(b);
}

void RichTextScrollActionWatcher::Describe(platform::TypeBuilder<RichTextScrollActionWatcher>& b) {
  b.DisallowMultiple().Requires<RichTextScroll>();
  DescribeTarget(b);
}

void TextNumberScrollActionWatcher::Describe(platform::TypeBuilder<TextNumberScrollActionWatcher>& b) {
  b.DisallowMultiple().Requires<TextNumberScroll>();
  DescribeTarget(b);
}

}  // namespace Oskrel::MVVM::Watcher
