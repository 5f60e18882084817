#include "uikit/OpenUrl.h"

#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"

namespace Oskrel {

void OpenUrl::Describe(platform::TypeBuilder<OpenUrl>& b) {
  b.DisallowMultiple().Requires<platform::Button>();
  b.Field("url", &OpenUrl::url);
}

void OpenUrl::Awake() {
  auto button = gameObject()->GetComponent<platform::Button>();
  if (!button) return;
  std::weak_ptr<OpenUrl> self = std::static_pointer_cast<OpenUrl>(shared_from_this());
  button->onClick().AddListener([self] {
    auto o = self.lock();
    if (platform::IsNull(o) || o->url.empty()) return;
    platform::Application::OpenURL(o->url);
  });
}

}  // namespace Oskrel
