#pragma once
// The toolkit's shadow and outline mesh effects: a shadow draws the graphic's
// mesh once more behind it, moved by effectDistance in effectColor; an
// outline draws it four times, moved to each diagonal.

#include "platform/Math.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Shadow : public BaseMeshEffect {
  QUOR_OBJECT(platform::Shadow, "Engine.UI.Shadow", BaseMeshEffect)
 public:
  Color effectColor() const { return effectColor_; }
  void SetEffectColor(Color c);
  Vector2 effectDistance() const { return effectDistance_; }
  // Each axis is kept within +-600, as the toolkit does.
  void SetEffectDistance(Vector2 d);
  bool useGraphicAlpha = true;

  void ModifyMesh(VertexHelper& vh) override;

 protected:
  // Appends copies of the first `count` stream vertices moved by (x, y).
  void ApplyShadow(std::vector<UIVertex>& stream, size_t count, float x, float y) const;

 private:
  void Dirty();
  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
};

class Outline : public Shadow {
  QUOR_OBJECT(platform::Outline, "Engine.UI.Outline", Shadow)
 public:
  void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace platform
