#pragma once
// A life bar of two sprites: health and shield lengths follow the reported
// percentages along x; the health colour follows a threshold table.

#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class SpriteRenderer;
class Transform;
}  // namespace platform

class HUDLifebar : public platform::MonoBehaviour {
  QUOR_OBJECT(HUDLifebar, "HUDLifebar", platform::MonoBehaviour)
 public:
  struct StructData {
    float Value = 0;
    platform::Color Color{0, 0, 0, 0};
    static void DescribeRecord(platform::RecordBuilder<StructData>& b) {
      b.Field("Value", &StructData::Value).Field("Color", &StructData::Color);
    }
  };
  static void Describe(platform::TypeBuilder<HUDLifebar>& b);

  std::shared_ptr<platform::SpriteRenderer> hp;
  std::shared_ptr<platform::SpriteRenderer> shield;
  platform::Vector2 scaleDef{1, 1};
  platform::Vector3 posOffset{0};
  std::vector<StructData> colorValue;

  // Attaches the bar, then puts its world position (not its local one) at
  // posOffset.
  void SetParent(const std::shared_ptr<platform::Transform>& parent, bool worldPositionStays = true);
  // p is clamped to [0, 1] (NaN reads as 0).
  void OnHealthChanged(float p);
  // Scales the shield only; it recolours nothing.
  void OnShieldChanged(float p);

 private:
  bool missingLogged_ = false;
};
