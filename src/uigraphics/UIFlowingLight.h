#pragma once
// A frame of borderSize along the edges of a raw image whose texture runs
// once around the border and scrolls on game time.

#include "platform/ui/RawImage.h"

class UIFlowingLight : public platform::RawImage {
  QUOR_OBJECT(UIFlowingLight, "UIFlowingLight", platform::RawImage)
 public:
  static void Describe(platform::TypeBuilder<UIFlowingLight>& b);

  float borderSize = 10;
  float speed = 0.3f;

  // The per-frame scroll by a game-time step.
  void Scroll(float gameDelta);

 protected:
  void Update() override;
  void OnPopulateMesh(platform::VertexHelper& vh) override;
};
