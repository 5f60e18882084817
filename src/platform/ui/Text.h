#pragma once
// Plain UI text with a font asset. Headless layout is deterministic (see
// TextGenerator): each glyph advances half the font size, lines are 1.2
// font sizes high; the glyph layout switch picks one quad per visible
// character (stripped, the default) or one per stored character.

#include <memory>
#include <string>

#include "platform/Asset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextGenerator.h"

namespace platform {

class Text : public MaskableGraphic {
  QUOR_OBJECT(platform::Text, "Engine.UI.Text", MaskableGraphic)
 public:
  static void Describe(TypeBuilder<Text>& b);

  const std::string& text() const { return text_; }
  // Marks the mesh dirty only when the text really changes.
  void SetText(const std::string& t);
  const std::shared_ptr<Asset>& font() const { return font_; }
  // Anything but a font asset (or null) is refused with a log error.
  void SetFont(std::shared_ptr<Asset> f);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; SetVerticesDirty(); }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool v) { richText_ = v; SetVerticesDirty(); }
  // Wrap (true) or overflow at the rectangle's width.
  bool wrapLines() const { return wrap_; }
  void SetWrapLines(bool v) { wrap_ = v; SetVerticesDirty(); }
  GlyphLayout glyphLayout() const { return layout_; }
  void SetGlyphLayout(GlyphLayout l) { layout_ = l; SetVerticesDirty(); }

  // Settings for laying the text out in a rectangle of this size.
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  // The generator of the last mesh build.
  const TextGenerator& cachedTextGenerator() const { return generator_; }

  float preferredWidth() const;
  float preferredHeight() const;
  float GlyphAdvance() const { return fontSize_ * 0.5f; }
  float LineHeight() const { return fontSize_ * 1.2f; }

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::string text_;
  std::shared_ptr<Asset> font_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  bool wrap_ = true;
  GlyphLayout layout_ = GlyphLayout::Stripped;
  TextGenerator generator_;
};

}  // namespace platform
