#pragma once
// Plays its particle system whenever it is enabled (pooled effects).

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class ParticleSystem;
}  // namespace platform

class ParticlePlay : public platform::MonoBehaviour {
  QUOR_OBJECT(ParticlePlay, "ParticlePlay", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<ParticlePlay>& b);
  ~ParticlePlay() override;
  std::shared_ptr<platform::ParticleSystem> particle;

 protected:
  void OnEnable() override;

 private:
  bool reported_ = false;
};
