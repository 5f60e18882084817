#pragma once
// A sprite drawn in a colour, optionally filled to a fraction.

#include <memory>

#include "platform/SpriteAtlas.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Image : public MaskableGraphic {
  QUOR_OBJECT(platform::Image, "Engine.UI.Image", MaskableGraphic)
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  static void Describe(TypeBuilder<Image>& b);

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s);
  const std::shared_ptr<Sprite>& overrideSprite() const { return override_ ? override_ : sprite_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> s);
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; SetVerticesDirty(); }
  float fillAmount() const { return fill_; }
  // Clamped to [0, 1].
  void SetFillAmount(float f);

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> override_;
  Type type_ = Type::Simple;
  float fill_ = 1;
};

}  // namespace platform
