#pragma once
// Value watchers over the localized components: a key (or a key and its
// arguments), arguments alone, an image key and a product id.

#include <string>

#include "locale/CompositeFormat.h"
#include "locale/LocalizedImage.h"
#include "locale/LocalizedPrice.h"
#include "locale/LocalizedText.h"
#include "mvvm/ComponentWatcher.h"
#include "mvvm/INotifyValueChanged.h"

namespace Oskrel::MVVM::Watcher {

class LocalizedTextWatcher : public ComponentWatcher<Oskrel::Locale::LocalizedText>, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::LocalizedTextWatcher, "Oskrel.MVVM.Watcher.LocalizedTextWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<LocalizedTextWatcher>& b) { DescribeTarget(b); }
  // A key alone: no arguments.
  void OnValueChanged(const std::string& key);
  // The key followed by its arguments. Empty: nothing; one element: as a
  // key alone (a non-text key is null); more: the key must be a text.
  void OnValueChanged(const Oskrel::Locale::FormatArgs& list);
};

class LocalizedTextArgsWatcher : public ComponentWatcher<Oskrel::Locale::LocalizedText>, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::LocalizedTextArgsWatcher, "Oskrel.MVVM.Watcher.LocalizedTextArgsWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<LocalizedTextArgsWatcher>& b) { DescribeTarget(b); }
  // One argument (an integer, a text, a null) or a whole list.
  void OnValueChanged(const Oskrel::Locale::FormatArg& arg);
  void OnValueChanged(const Oskrel::Locale::FormatArgs& list);
};

class LocalizedImageWatcher : public ComponentWatcher<Oskrel::Locale::LocalizedImage>, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::LocalizedImageWatcher, "Oskrel.MVVM.Watcher.LocalizedImageWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<LocalizedImageWatcher>& b) { DescribeTarget(b); }
  void OnValueChanged(const std::string& key) { TargetOrThrow("OnValueChanged").SetKey(key); }
};

class LocalizedPriceWatcher : public ComponentWatcher<Oskrel::LocalizedPrice>, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::LocalizedPriceWatcher, "Oskrel.MVVM.Watcher.LocalizedPriceWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<LocalizedPriceWatcher>& b) { DescribeTarget(b); }
  void OnValueChanged(const std::string& productId) { TargetOrThrow("OnValueChanged").SetProductId(productId); }
};

}  // namespace Oskrel::MVVM::Watcher
