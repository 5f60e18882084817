/*
 * Draws health and shield by stretching two sprites along x, and tints the health sprite from a
 * threshold table. Both change handlers clamp their fraction and rewrite only the x scale. They
 * share `missingLogged_`, so a bar logs at most one missing-sprite error.
 */
#include "scene/HUDLifebar.h"

#include "platform/Log.h"
#include "platform/Renderers.h"
#include "platform/Transform.h"

namespace {
float Clamp01(float p) {
  if (!(p >= 0)) return 0;  // NaN too
  return p > 1 ? 1 : p;
}
}  // namespace

void HUDLifebar::Describe(platform::TypeBuilder<HUDLifebar>& b) {
  b.Field("hp", &HUDLifebar::hp)
      .Field("shield", &HUDLifebar::shield)
      .Field("scaleDef", &HUDLifebar::scaleDef)
      .Field("posOffset", &HUDLifebar::posOffset)
      .Field("colorValue", &HUDLifebar::colorValue);
}

void HUDLifebar::SetParent(const std::shared_ptr<platform::Transform>& parent, bool worldPositionStays) {
  auto t = transform();
  t->SetParent(parent, worldPositionStays);
  // Set after attaching, so it overrides the position that `worldPositionStays` would have kept.
  t->SetPosition(posOffset);
}

void HUDLifebar::OnHealthChanged(float p) {
  p = Clamp01(p);
  if (platform::IsNull(hp)) {
    if (!missingLogged_) platform::Debug::LogError("HUDLifebar: the health sprite is missing", this);
    missingLogged_ = true;
    return;
  }
  auto t = hp->transform();
  platform::Vector3 s = t->localScale();
  s.x = p * scaleDef.x;
  t->SetLocalScale(s);
  // The last entry met wins, so the table must ascend: with thresholds 0, 0.3 and 0.6, p = 0.5
  // takes the colour of 0.3. If none is met, the colour stays.
  for (const auto& entry : colorValue)
    if (p >= entry.Value) hp->color = entry.Color;
}

void HUDLifebar::OnShieldChanged(float p) {
  p = Clamp01(p);
  if (platform::IsNull(shield)) {
    if (!missingLogged_) platform::Debug::LogError("HUDLifebar: the shield sprite is missing", this);
    missingLogged_ = true;
    return;
  }
  auto t = shield->transform();
  platform::Vector3 s = t->localScale();
  s.x = p * scaleDef.x;
  t->SetLocalScale(s);
}
