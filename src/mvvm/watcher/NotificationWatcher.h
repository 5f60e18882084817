#pragma once
// A badge: a count above zero shows the own object with the number on the
// label of Badge (no number for 1); zero or below hides it. A flag clears
// the label and shows or hides the object.

#include <memory>

#include "mvvm/INotifyValueChanged.h"
#include "mvvm/ViewWatcher.h"
#include "platform/Transform.h"
#include "uikit/TextSetter.h"

namespace Oskrel::MVVM::Watcher {

class NotificationWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::NotificationWatcher, "Oskrel.MVVM.Watcher.NotificationWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<NotificationWatcher>& b) {
    b.DisallowMultiple().Field("Badge", &NotificationWatcher::Badge);
  }

  static constexpr const char* kNoLabel = " requires a UI text or a text-mesh text";

  // The object whose label shows the count.
  std::shared_ptr<platform::Transform> Badge;

  void OnValueChanged(bool show);
  void OnValueChanged(int count);

 private:
  void SetBadgeText(const std::string& text);
  Oskrel::TextSetter setText_{false};
};

}  // namespace Oskrel::MVVM::Watcher
