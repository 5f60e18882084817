#pragma once
// Plain UI text with a font asset. Headless layout is deterministic: each
// glyph advances half the font size, lines are 1.2 font sizes high, and one
// quad is built per visible character.

#include <memory>
#include <string>

#include "platform/Asset.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
  QUOR_OBJECT(platform::Text, "Engine.UI.Text", Graphic)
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
  void SetSupportRichText(bool v) { richText_ = v; }

  float preferredWidth() const;
  float preferredHeight() const;
  float GlyphAdvance() const { return fontSize_ * 0.5f; }
  float LineHeight() const { return fontSize_ * 1.2f; }

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  void OnPopulateMesh(std::vector<UIVertex>& verts, std::vector<int>& indices) const override;

 private:
  std::string text_;
  std::shared_ptr<Asset> font_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
};

}  // namespace platform
