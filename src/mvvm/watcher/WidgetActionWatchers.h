#pragma once
// Action watchers over the host's own widgets: the health slider's value,
// each touch of a press-and-hold, the marquee running out of texts and the
// rolling number reaching its target.

#include "mvvm/watcher/EventWatcher.h"
#include "richtext/RichTextScroll.h"
#include "uigraphics/HpSlider.h"
#include "uigraphics/TextNumberScroll.h"
#include "uikit/LongTouch.h"

namespace Oskrel::MVVM::Watcher {

class HpSliderActionWatcher : public ActionComponentWatcher<HpSlider, float> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::HpSliderActionWatcher, "Oskrel.MVVM.Watcher.HpSliderActionWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<HpSliderActionWatcher>& b);

 protected:
  void OnBind(HpSlider& s) override { s.onValueChanged().AddListener(Forward()); }
};

class LongTouchWatcher : public ActionComponentWatcher<Oskrel::LongTouch> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::LongTouchWatcher, "Oskrel.MVVM.Watcher.LongTouchWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<LongTouchWatcher>& b);

 protected:
  void OnBind(Oskrel::LongTouch& t) override { t.OnTouch.Add(Forward()); }
};

class RichTextScrollActionWatcher : public ActionComponentWatcher<RichTextScroll> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::RichTextScrollActionWatcher, "Oskrel.MVVM.Watcher.RichTextScrollActionWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<RichTextScrollActionWatcher>& b);

 protected:
  void OnBind(RichTextScroll& s) override {
    if (s.onComplete) s.onComplete->AddListener(Forward());
  }
};

class TextNumberScrollActionWatcher : public ActionComponentWatcher<TextNumberScroll> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::TextNumberScrollActionWatcher,
              "Oskrel.MVVM.Watcher.TextNumberScrollActionWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<TextNumberScrollActionWatcher>& b);

 protected:
  void OnBind(TextNumberScroll& s) override {
    if (s.onScrollEnd) s.onScrollEnd->AddListener(Forward());
  }
};

}  // namespace Oskrel::MVVM::Watcher
