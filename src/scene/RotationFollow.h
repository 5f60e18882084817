#pragma once
// Every frame its object's forward becomes the followed transform's
// forward (roll is not kept).

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class Transform;
}

class RotationFollow : public platform::MonoBehaviour {
  QUOR_OBJECT(RotationFollow, "RotationFollow", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<RotationFollow>& b);
  std::shared_ptr<platform::Transform> follow;
  void SetFollow(std::shared_ptr<platform::Transform> target) { follow = std::move(target); }

 protected:
  void Update() override;
};
