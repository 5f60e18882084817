#include "mvvm/watcher/ControlWatchers.h"

#include <string>
#include <string_view>

#include "core/utils/Extension.h"
#include "platform/Log.h"

namespace Oskrel::MVVM::Watcher {

void AnimatorPlayWatcher::OnValueChanged(const char* state) {
  auto& animator = TargetOrThrow("OnValueChanged");
  if (!state || !*state) {
    animator.SetEnabled(false);
    return;
  }
  animator.SetEnabled(true);
  std::string_view name(state);
  for (int layer = 0; layer < animator.layerCount(); ++layer) {
    if (animator.HasState(layer, name)) {
      animator.Play(name, layer, 0);
      return;
    }
  }
  platform::Debug::LogWarning(
      "AnimatorPlayWatcher " + ::Extension::ScenePath(transform()) + " has no state " + std::string(name), this);
}

}  // namespace Oskrel::MVVM::Watcher
