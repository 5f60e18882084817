#include "mvvm/watcher/ImageStateColorWatcher.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorImageStateColorWatcher) {
  Class<Quor::ImageStateColorWatcher>("Quor.ImageStateColorWatcher")
      .Field("duration", &Quor::ImageStateColorWatcher::duration)
      .Method("OnValueChanged", &Quor::ImageStateColorWatcher::OnValueChanged);
}
