#pragma once
// Deactivates its object ttl game seconds after each enable. A disable
// cancels the pending hide, so every enable gets the full ttl.

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace Oskrel {

class HideSelf : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::HideSelf, "Oskrel.HideSelf", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<HideSelf>& b);
  float ttl = 2;
  void Hide();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Oskrel
