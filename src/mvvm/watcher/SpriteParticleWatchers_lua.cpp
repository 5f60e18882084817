#include "mvvm/watcher/SpriteParticleWatchers.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelSpriteParticleWatchers) {
  using namespace Oskrel::MVVM::Watcher;
  Class<ImageSpriteWatcher>("Oskrel.MVVM.Watcher.ImageSpriteWatcher")
      .Method("OnValueChanged", &ImageSpriteWatcher::OnValueChanged);
  Class<UIParticleSpriteWatcher>("Oskrel.MVVM.Watcher.UIParticleSpriteWatcher")
      .Method("OnValueChanged", &UIParticleSpriteWatcher::OnValueChanged);
  Class<UIParticleCountWatcher>("Oskrel.MVVM.Watcher.UIParticleCountWatcher")
      .Method("OnValueChanged", &UIParticleCountWatcher::OnValueChanged);
  Class<UIParticleTargetWatcher>("Oskrel.MVVM.Watcher.UIParticleTargetWatcher")
      .Method("OnValueChanged", &UIParticleTargetWatcher::OnValueChanged);
}
