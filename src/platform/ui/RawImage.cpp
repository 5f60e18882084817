#include "platform/ui/RawImage.h"

namespace platform {

void RawImage::Describe(TypeBuilder<RawImage>& b) {
  b.Property("m_UVRect", [](RawImage& r, const nlohmann::json& j, const FieldContext&) {
    float v[4];
    if (!field_codec::ReadFloats(j, v, 4)) return false;
    r.SetUVRect({v[0], v[1], v[2], v[3]});
    return true;
  });
}

void RawImage::SetTexture(std::shared_ptr<Texture> t) {
  if (t == texture_) return;
  texture_ = std::move(t);
  SetVerticesDirty();
  SetMaterialDirty();
}

void RawImage::SetUVRect(Rect r) {
  if (r == uvRect_) return;
  uvRect_ = r;
  SetVerticesDirty();
}

std::shared_ptr<Texture> RawImage::mainTexture() const {
  if (texture_) return texture_;
  auto m = material();
  return m ? m->mainTexture() : nullptr;
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  Color32 c = ToColor32(color());
  const Rect& uv = uvRect_;
  vh.AddVert({r.xMin(), r.yMin(), 0}, c, {uv.xMin(), uv.yMin(), 0, 0});
  vh.AddVert({r.xMin(), r.yMax(), 0}, c, {uv.xMin(), uv.yMax(), 0, 0});
  vh.AddVert({r.xMax(), r.yMax(), 0}, c, {uv.xMax(), uv.yMax(), 0, 0});
  vh.AddVert({r.xMax(), r.yMin(), 0}, c, {uv.xMax(), uv.yMin(), 0, 0});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void RawImage::CopyFrom(const Component& original, const CloneMap& map) {
  MaskableGraphic::CopyFrom(original, map);
  const auto& o = static_cast<const RawImage&>(original);
  texture_ = o.texture_;
  uvRect_ = o.uvRect_;
}

}  // namespace platform
