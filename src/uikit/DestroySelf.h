#pragma once
// Destroys its object ttl game seconds after creation.

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace Oskrel {

class DestroySelf : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::DestroySelf, "Oskrel.DestroySelf", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<DestroySelf>& b);
  float ttl = 0;
  void Release();

 protected:
  void Awake() override;
};

}  // namespace Oskrel
