#pragma once
// The headless glyph generator. Metrics are fixed: every glyph advances half
// the font size, lines are 1.2 font sizes high; vertex 0 of a glyph quad is
// its top-left corner, then clockwise. Two layouts:
// - Stripped: one quad per character left once the rich-text tags (a,
//   color, b, i, size, opening and closing), spaces, tabs and line feeds are
//   taken out; spaces and tabs still advance.
// - EveryCharacter: one quad per stored character, tags and line feeds
//   included; what draws nothing (tags, spaces, tabs, line feeds) gets a
//   zero-area quad at the pen position.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/VertexHelper.h"

namespace platform {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class GlyphLayout { Stripped = 0, EveryCharacter = 1 };

struct TextGenerationSettings {
  int fontSize = 14;
  Color color{1, 1, 1, 1};
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  Vector2 generationExtents{0};
  Vector2 pivot{0.5f};
  bool richText = true;
  bool wrap = true;  // wrap at the extents' width; off lets lines overflow
  GlyphLayout layout = GlyphLayout::Stripped;
};

struct UILineInfo {
  int startCharIdx = 0;  // index of the line's first character (code points)
  float height = 0;
  float topY = 0;
};

class TextGenerator {
 public:
  static float Advance(int fontSize) { return fontSize * 0.5f; }
  static float LineHeight(int fontSize) { return fontSize * 1.2f; }
  // Length in bytes of the rich-text tag starting at `pos`, 0 when there is
  // none (an unclosed or unknown tag is plain text).
  static size_t TagLength(std::string_view text, size_t pos);
  // The text with the tags of the stripped list taken out.
  static std::string StripTags(std::string_view text);

  // Lays the text out; false (and an empty result) for an invalid font size.
  bool Populate(const std::string& text, const TextGenerationSettings& settings);

  // Four vertices per quad.
  const std::vector<UIVertex>& verts() const { return verts_; }
  int vertexCount() const { return static_cast<int>(verts_.size()); }
  int characterCount() const { return static_cast<int>(verts_.size() / 4); }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // Widest line and total height of the last layout.
  float preferredWidth() const { return width_; }
  float preferredHeight() const { return height_; }

 private:
  std::vector<UIVertex> verts_;
  std::vector<UILineInfo> lines_;
  float width_ = 0;
  float height_ = 0;
};

}  // namespace platform
