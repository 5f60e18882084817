#pragma once
// Adds a fixed distance between the characters of each line of a text,
// honouring its horizontal alignment. The line table comes from the stored
// text (tags included, split at line feeds), so the text's mesh must have
// one quad per stored character.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

class TextSpacing : public platform::BaseMeshEffect {
  QUOR_OBJECT(TextSpacing, "TextSpacing", platform::BaseMeshEffect)
 public:
  enum class HorizontalAligmentType { Left = 0, Center = 1, Right = 2 };

  // Triangle-stream vertices of one line.
  class Line {
   public:
    Line(int startVertexIndex, int length)
        : _startVertexIndex(startVertexIndex),
          _endVertexIndex(startVertexIndex + length * 6 - 1),
          _vertexCount(length * 6) {}
    int StartVertexIndex() const { return _startVertexIndex; }
    int EndVertexIndex() const { return _endVertexIndex; }
    int VertexCount() const { return _vertexCount; }

   private:
    int _startVertexIndex;
    int _endVertexIndex;
    int _vertexCount;
  };

  static void Describe(platform::TypeBuilder<TextSpacing>& b);

  float Spacing = 1;
  std::shared_ptr<platform::Text> text;

  void ModifyMesh(platform::VertexHelper& vh) override;

  static HorizontalAligmentType AlignmentOf(platform::TextAnchor anchor);
  // Lines of the stored text as (start, end) stream indices: +6 per line
  // feed on every line but the last.
  static std::vector<std::pair<int, int>> LineTable(const std::string& stored);
  // Moves each stream vertex by its character's spacing step. `written` is
  // called for every vertex moved, with its stream index.
  template <class F>
  static void Space(std::vector<platform::UIVertex>& stream, const std::string& stored, HorizontalAligmentType align,
                    float spacing, F&& written);

 protected:
  void Awake() override;
};

template <class F>
void TextSpacing::Space(std::vector<platform::UIVertex>& stream, const std::string& stored,
                        HorizontalAligmentType align, float spacing, F&& written) {
  const auto lines = LineTable(stored);
  const long long size = static_cast<long long>(stream.size());
  for (size_t l = 0; l < lines.size(); ++l) {
    const long long start = lines[l].first, end = lines[l].second;
    const bool last = l + 1 == lines.size();
    const long long f = end - start + (last ? 6 : 0);
    for (long long j = std::max(start, 0LL); j <= end && j < size; ++j) {
      const long long ch = (j - start) / 6;
      float k = 0;
      switch (align) {
        case HorizontalAligmentType::Left: k = static_cast<float>(ch); break;
        case HorizontalAligmentType::Right: k = static_cast<float>((j - f - start) / 6 + 1); break;
        case HorizontalAligmentType::Center:
          k = static_cast<float>(ch - f / 12) + ((f / 6) % 2 == 0 ? 0.5f : 0.f);
          break;
      }
      stream[static_cast<size_t>(j)].position.x += k * spacing;
      written(static_cast<int>(j));
    }
  }
}
