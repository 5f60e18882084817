#pragma once
// For pooled effects with a trail: when enabled it hides the trail, then
// at the end of that frame clears its points and shows it again, so a
// re-used object draws no streak from its old place.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/Routine.h"

namespace platform {
class TrailRenderer;
}  // namespace platform

class TrailClear : public platform::MonoBehaviour {
  QUOR_OBJECT(TrailClear, "TrailClear", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<TrailClear>& b);
  ~TrailClear() override;

  std::shared_ptr<platform::TrailRenderer> trail;
  platform::WaitForEndOfFrame wait;  // made once, reused

 protected:
  void OnEnable() override;

 private:
  bool reported_ = false;
  static platform::Routine ClearAtEndOfFrame(std::weak_ptr<TrailClear> self);
};
