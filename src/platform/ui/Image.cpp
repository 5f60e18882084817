#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/RectTransform.h"

namespace platform {

void Image::Describe(TypeBuilder<Image>& b) {
  b.Property("m_FillAmount", &Image::SetFillAmount).Field("m_Sprite", &Image::sprite_);
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> s) {
  if (s == override_) return;
  override_ = std::move(s);
  SetAllDirty();
}

void Image::SetFillAmount(float f) {
  f = std::clamp(f, 0.f, 1.f);
  if (f == fill_) return;
  fill_ = f;
  SetVerticesDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  // Filled images shrink horizontally from the right.
  if (type_ == Type::Filled) r.width *= fill_;
  if (type_ == Type::Filled && fill_ <= 0) return;
  AddQuad(vh, r, color());
}

void Image::CopyFrom(const Component& original, const CloneMap& map) {
  Graphic::CopyFrom(original, map);
  const auto& o = static_cast<const Image&>(original);
  sprite_ = o.sprite_;
  override_ = o.override_;
  type_ = o.type_;
  fill_ = o.fill_;
}

}  // namespace platform
