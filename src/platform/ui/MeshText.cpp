#include "platform/ui/MeshText.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/ui/Font.h"

namespace platform {

void MeshText::Describe(TypeBuilder<MeshText>& b) {
  b.Property("m_text", &MeshText::SetText).Property("m_fontSize", &MeshText::SetFontSize)
      .Field("m_sortingOrder", &MeshText::sortingOrder_);
}

void MeshText::SetText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  ++textChanges_;
  SetVerticesDirty();
  SetLayoutDirty();
}

void MeshText::SetFont(std::shared_ptr<Asset> f) {
  if (f && !IsFont(f.get())) {
    Debug::LogError("MeshText.font: " + f->Name() + " is not a font", this);
    return;
  }
  if (f == font_) return;
  font_ = std::move(f);
  SetAllDirty();
}

void MeshText::SetFontSize(float s) {
  if (!(s > 0)) s = 0;
  if (s == fontSize_) return;
  fontSize_ = s;
  SetAllDirty();
}

void MeshText::OnPopulateMesh(VertexHelper& vh) {
  TextGenerationSettings s;
  s.fontSize = static_cast<int>(std::lround(std::min(fontSize_, 100000.f)));
  s.color = color();
  s.generationExtents = GetPixelAdjustedRect().size();
  TextGenerator gen;
  gen.Populate(text_, s);
  const auto& v = gen.verts();
  for (size_t i = 0; i + 3 < v.size(); i += 4) vh.AddUIVertexQuad({v[i], v[i + 1], v[i + 2], v[i + 3]});
}

void MeshText::CopyFrom(const Component& original, const CloneMap& map) {
  MaskableGraphic::CopyFrom(original, map);
  const auto& o = static_cast<const MeshText&>(original);
  text_ = o.text_;
  font_ = o.font_;
  fontSize_ = o.fontSize_;
  sortingOrder_ = o.sortingOrder_;
}

}  // namespace platform
