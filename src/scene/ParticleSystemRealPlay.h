#pragma once
// Keeps a particle system moving while the game is paused: it simulates
// the system by hand every frame, on unscaled time unless told otherwise.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class ParticleSystem;
}  // namespace platform

class ParticleSystemRealPlay : public platform::MonoBehaviour {
  QUOR_OBJECT(ParticleSystemRealPlay, "ParticleSystemRealPlay", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<ParticleSystemRealPlay>& b);

  ~ParticleSystemRealPlay() override;

  std::shared_ptr<platform::ParticleSystem> _particleSystem;
  bool unScaledTime = true;
  bool withChildren = true;
  // Restarting every frame holds the effect at its first frame.
  bool restart = false;

 protected:
  void Awake() override;
  void Update() override;
};
