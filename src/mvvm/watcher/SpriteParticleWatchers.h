#pragma once
// Value watchers over sprite loaders (a sprite key) and a UI particle
// emitter (a particle count per duration, an attractor).

#include <memory>
#include <string>

#include "mvvm/watcher/RequiredTarget.h"
#include "platform/Transform.h"
#include "platform/ui/UIParticleEmitter.h"
#include "uikit/ImageSpriteLoader.h"
#include "uikit/UIParticleSpriteLoader.h"

namespace Oskrel::MVVM::Watcher {

class ImageSpriteWatcher : public ValueComponentWatcher<Oskrel::ImageSpriteLoader> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ImageSpriteWatcher, "Oskrel.MVVM.Watcher.ImageSpriteWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ImageSpriteWatcher>& b) {
    b.DisallowMultiple().Requires<Oskrel::ImageSpriteLoader>();
    DescribeTarget(b);
  }
  void OnValueChanged(const std::string& key) { TargetOrThrow("OnValueChanged").SetSpriteKey(key); }
};

class UIParticleSpriteWatcher : public ValueComponentWatcher<Oskrel::UIParticleSpriteLoader> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::UIParticleSpriteWatcher, "Oskrel.MVVM.Watcher.UIParticleSpriteWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<UIParticleSpriteWatcher>& b) {
    b.DisallowMultiple().Requires<Oskrel::UIParticleSpriteLoader>();
    DescribeTarget(b);
  }
  void OnValueChanged(const std::string& key) { TargetOrThrow("OnValueChanged").SetSpriteKey(key); }
};

// n particles over one emitter duration.
class UIParticleCountWatcher : public ValueComponentWatcher<platform::UIParticleEmitter> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::UIParticleCountWatcher, "Oskrel.MVVM.Watcher.UIParticleCountWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<UIParticleCountWatcher>& b) {
    b.DisallowMultiple().Requires<platform::UIParticleEmitter>();
    DescribeTarget(b);
  }
  void OnValueChanged(int n) {
    auto& emitter = TargetOrThrow("OnValueChanged");
    emitter.emissionRate = static_cast<float>(n) / emitter.duration;
  }
};

class UIParticleTargetWatcher : public ValueComponentWatcher<platform::UIParticleEmitter> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::UIParticleTargetWatcher, "Oskrel.MVVM.Watcher.UIParticleTargetWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<UIParticleTargetWatcher>& b) {
    b.DisallowMultiple().Requires<platform::UIParticleEmitter>();
    DescribeTarget(b);
  }
  // Null clears the attractor.
  void OnValueChanged(const std::shared_ptr<platform::Transform>& t) {
    TargetOrThrow("OnValueChanged").SetAttractorTarget(t);
  }
};

}  // namespace Oskrel::MVVM::Watcher
