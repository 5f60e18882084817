#pragma once
// Every frame: turns its object about its local z so that its up side
// points toward the main camera as seen in its own plane. A negative angle
// a is folded to 180 - a, the rule the templates were tuned against.

#include "platform/MonoBehaviour.h"

class CollisionUpAdjust : public platform::MonoBehaviour {
  QUOR_OBJECT(CollisionUpAdjust, "CollisionUpAdjust", platform::MonoBehaviour)
 public:
  void Turn();

 protected:
  void Update() override { Turn(); }

 private:
  bool missingLogged_ = false;
};
