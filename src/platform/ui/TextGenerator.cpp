#include "platform/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

enum class Kind { Glyph, Space, Break, Tag };

struct Item {
  Kind kind;
  int line;
  float pen;
};

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

size_t CodePointLength(std::string_view s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

}  // namespace

size_t TextGenerator::TagLength(std::string_view text, size_t pos) {
  if (pos >= text.size() || text[pos] != '<') return 0;
  size_t j = pos + 1;
  bool closing = j < text.size() && text[j] == '/';
  if (closing) ++j;
  size_t nameStart = j;
  while (j < text.size() && IsLower(text[j])) ++j;
  std::string_view name = text.substr(nameStart, j - nameStart);
  bool valued = name == "a" || name == "color" || name == "size";
  if (!(valued || name == "b" || name == "i")) return 0;
  if (j >= text.size()) return 0;
  if (text[j] == '>') return j + 1 - pos;
  if (closing || !valued) return 0;
  if (text[j] != '=' && !(name == "a" && text[j] == ' ')) return 0;
  for (++j; j < text.size(); ++j) {
    if (text[j] == '>') return j + 1 - pos;
    if (text[j] == '<' || text[j] == '\n') return 0;
  }
  return 0;
}

std::string TextGenerator::StripTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (size_t n = TagLength(text, i)) {
      i += n;
      continue;
    }
    out += text[i++];
  }
  return out;
}

bool TextGenerator::Populate(const std::string& text, const TextGenerationSettings& s) {
  verts_.clear();
  lines_.clear();
  width_ = height_ = 0;
  if (s.fontSize <= 0) return false;
  const float adv = Advance(s.fontSize);
  const float lineH = LineHeight(s.fontSize);
  const float W = std::max(0.f, s.generationExtents.x);
  const float H = std::max(0.f, s.generationExtents.y);

  std::vector<Item> items;
  std::vector<float> lineWidth{0};
  std::vector<int> lineStart{0};
  int line = 0;
  float pen = 0;
  int charIndex = 0;
  auto newLine = [&](int startChar) {
    ++line;
    pen = 0;
    lineWidth.push_back(0);
    lineStart.push_back(startChar);
  };
  for (size_t i = 0; i < text.size();) {
    if (s.richText) {
      if (size_t n = TagLength(text, i)) {
        for (size_t k = 0; k < n; ++k) items.push_back({Kind::Tag, line, pen});
        charIndex += static_cast<int>(n);
        i += n;
        continue;
      }
    }
    size_t cp = CodePointLength(text, i);
    char c = text[i];
    i += cp;
    if (c == '\n') {
      items.push_back({Kind::Break, line, pen});
      newLine(++charIndex);
      continue;
    }
    Kind kind = c == ' ' || c == '\t' ? Kind::Space : Kind::Glyph;
    if (s.wrap && pen > 0 && pen + adv > W + 0.001f) newLine(charIndex);
    items.push_back({kind, line, pen});
    pen += adv;
    lineWidth[static_cast<size_t>(line)] = pen;
    ++charIndex;
  }

  const int nLines = line + 1;
  const int anchor = static_cast<int>(s.textAnchor);
  const float hFactor = (anchor % 3) * 0.5f;
  const float vFactor = (anchor / 3) * 0.5f;
  const float left = -s.pivot.x * W;
  const float top = (1 - s.pivot.y) * H;
  const float blockTop = top - (H - nLines * lineH) * vFactor;
  for (int l = 0; l < nLines; ++l)
    lines_.push_back({lineStart[static_cast<size_t>(l)], lineH, blockTop - l * lineH});
  width_ = *std::max_element(lineWidth.begin(), lineWidth.end());
  height_ = text.empty() ? 0.f : nLines * lineH;

  const Color32 c32 = ToColor32(s.color);
  verts_.reserve(items.size() * 4);
  for (const Item& it : items) {
    bool draws = it.kind == Kind::Glyph;
    if (!draws && s.layout == GlyphLayout::Stripped) continue;
    float x0 = left + (W - lineWidth[static_cast<size_t>(it.line)]) * hFactor + it.pen;
    float y0 = blockTop - it.line * lineH;
    UIVertex v;
    v.color = c32;
    if (!draws) {
      v.position = {x0, y0, 0};
      for (int k = 0; k < 4; ++k) verts_.push_back(v);
      continue;
    }
    const Vector3 corners[4] = {{x0, y0, 0}, {x0 + adv, y0, 0}, {x0 + adv, y0 - lineH, 0}, {x0, y0 - lineH, 0}};
    const Vector4 uvs[4] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}};
    for (int k = 0; k < 4; ++k) {
      v.position = corners[k];
      v.uv0 = uvs[k];
      verts_.push_back(v);
    }
  }
  return true;
}

}  // namespace platform
