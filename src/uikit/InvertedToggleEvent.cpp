#include "uikit/InvertedToggleEvent.h"

#include "platform/GameObject.h"
#include "platform/ui/Toggle.h"

namespace Oskrel {

void InvertedToggleEvent::Describe(platform::TypeBuilder<InvertedToggleEvent>& b) {
  b.DisallowMultiple().Requires<platform::Toggle>();
}

void InvertedToggleEvent::Awake() {
  auto toggle = gameObject()->GetComponent<platform::Toggle>();
  if (!toggle) return;
  std::weak_ptr<InvertedToggleEvent> self = std::static_pointer_cast<InvertedToggleEvent>(shared_from_this());
  toggle->onValueChanged().AddListener([self](bool on) {
    if (auto e = self.lock(); e && !e->IsDestroyed()) e->onValueChanged.Invoke(!on);
  });
}

}  // namespace Oskrel
