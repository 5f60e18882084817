#pragma once
// A texture drawn over the rectangle; uvRect picks the part of the texture
// the quad shows.

#include <memory>

#include "platform/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform {

class RawImage : public MaskableGraphic {
  QUOR_OBJECT(platform::RawImage, "Engine.UI.RawImage", MaskableGraphic)
 public:
  static void Describe(TypeBuilder<RawImage>& b);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t);
  Rect uvRect() const { return uvRect_; }
  void SetUVRect(Rect r);
  // The texture of the material when none is set.
  std::shared_ptr<Texture> mainTexture() const;

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace platform
