#pragma once
// The badge of NotificationWatcher with its count on a given UI text.

#include <memory>

#include "mvvm/INotifyValueChanged.h"
#include "mvvm/ViewWatcher.h"
#include "platform/ui/Text.h"

namespace Oskrel::MVVM::Watcher {

class RedPointWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::RedPointWatcher, "Oskrel.MVVM.Watcher.RedPointWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<RedPointWatcher>& b) {
    b.DisallowMultiple().Field("Count", &RedPointWatcher::Count);
  }

  std::shared_ptr<platform::Text> Count;

  void OnValueChanged(bool show);
  void OnValueChanged(int count);

 private:
  platform::Text& CountOrThrow() const;
};

}  // namespace Oskrel::MVVM::Watcher
