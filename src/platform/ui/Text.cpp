#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Utf8.h"
#include "platform/ui/Font.h"

namespace platform {

namespace {
// Lines of the text as code point counts.
std::vector<size_t> LineLengths(const std::string& s) {
  std::vector<size_t> out{0};
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\n') out.push_back(0);
    else if ((c & 0xC0) != 0x80) ++out.back();
  }
  return out;
}
}  // namespace

void Text::Describe(TypeBuilder<Text>& b) {
  b.Property("m_Text", &Text::SetText).Property("m_FontSize", &Text::SetFontSize)
      .Field("m_RichText", &Text::richText_)
      .Field("m_Alignment", &Text::alignment_);
}

void Text::SetText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::SetFont(std::shared_ptr<Asset> f) {
  if (f && !IsFont(f.get())) {
    Debug::LogError("Text.font: " + f->Name() + " is not a font", this);
    return;
  }
  if (f == font_) return;
  font_ = std::move(f);
  SetAllDirty();
}

void Text::SetFontSize(int s) {
  s = std::max(0, s);
  if (s == fontSize_) return;
  fontSize_ = s;
  SetAllDirty();
}

float Text::preferredWidth() const {
  auto lines = LineLengths(text_);
  return static_cast<float>(*std::max_element(lines.begin(), lines.end())) * GlyphAdvance();
}

float Text::preferredHeight() const {
  return text_.empty() ? 0.f : static_cast<float>(LineLengths(text_).size()) * LineHeight();
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.fontSize = fontSize_;
  s.color = color();
  s.textAnchor = alignment_;
  s.generationExtents = extents;
  auto rt = rectTransform();
  s.pivot = rt ? rt->pivot() : Vector2{0.5f};
  s.richText = richText_;
  s.wrap = wrap_;
  s.layout = layout_;
  return s;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  generator_.Populate(text_, GetGenerationSettings(r.size()));
  const auto& v = generator_.verts();
  for (size_t i = 0; i + 3 < v.size(); i += 4) vh.AddUIVertexQuad({v[i], v[i + 1], v[i + 2], v[i + 3]});
}

void Text::CopyFrom(const Component& original, const CloneMap& map) {
  Graphic::CopyFrom(original, map);
  const auto& o = static_cast<const Text&>(original);
  text_ = o.text_;
  font_ = o.font_;
  fontSize_ = o.fontSize_;
  alignment_ = o.alignment_;
  richText_ = o.richText_;
  wrap_ = o.wrap_;
  layout_ = o.layout_;
}

}  // namespace platform
