#pragma once
// Hides `root` when created and shows it `delayTime` seconds of game time
// after it starts. It acts only then: a re-enabled (pooled) object shows
// at once.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/Routine.h"

namespace platform {
class Transform;
}  // namespace platform

class DelayShow : public platform::MonoBehaviour {
  QUOR_OBJECT(DelayShow, "DelayShow", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<DelayShow>& b);
  ~DelayShow() override;
  float delayTime = 0.1f;
  std::shared_ptr<platform::Transform> root;

 protected:
  void Awake() override;
  void Start() override;

 private:
  static platform::Routine ShowLater(std::weak_ptr<DelayShow> self, float seconds);
};
