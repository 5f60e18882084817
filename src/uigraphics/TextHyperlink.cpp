#include "uigraphics/TextHyperlink.h"

#include <algorithm>
#include <cstdint>

#include "platform/ColorUtility.h"
#include "platform/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/TextGenerator.h"

namespace Hyperlink {

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

size_t CodePointLength(std::string_view s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

bool IsInvisible(char c) { return c == TextHyperlink::Space || c == TextHyperlink::Tab || c == TextHyperlink::LineFeed; }

// Walks the text as the glyph generator does (tags of the shared list when
// rich text is on, then code points) and counts the characters that get a
// quad, so link indices land on the glyphs drawn.
class DrawnCounter {
 public:
  DrawnCounter(std::string_view text, bool richText, std::string& drawn)
      : text_(text), rich_(richText), drawn_(drawn) {}
  // Drawn characters before `pos`.
  int CountTo(size_t pos) {
    while (at_ < pos && at_ < text_.size()) {
      if (rich_) {
        if (size_t n = platform::TextGenerator::TagLength(text_, at_)) {
          at_ += n;
          continue;
        }
      }
      size_t n = CodePointLength(text_, at_);
      if (!IsInvisible(text_[at_])) {
        ++count_;
        drawn_.append(text_.substr(at_, n));
      }
      at_ += n;
    }
    return count_;
  }

 private:
  std::string_view text_;
  bool rich_;
  std::string& drawn_;
  size_t at_ = 0;
  int count_ = 0;
};

}  // namespace

std::optional<TextHyperlink::TagMatch> TextHyperlink::ScanPair(std::string_view text, size_t from,
                                                               std::string_view open, std::string_view close) {
  size_t pos = from;
  while (pos < text.size()) {
    size_t s = text.find(open, pos);
    if (s == std::string_view::npos) return std::nullopt;
    size_t j = s + open.size();
    const size_t valueBegin = j;
    while (j < text.size() && text[j] != GreaterThan && !IsWhite(text[j])) ++j;
    // No '>' before the end: no later opening tag can close its value either.
    if (j >= text.size()) return std::nullopt;
    if (text[j] != GreaterThan) {
      // Stopped at white space: an opening tag whose value starts at or
      // before it stops there too; only one overlapping it may match.
      pos = std::max(s + 1, j + 1 > open.size() ? j + 1 - open.size() : s + 1);
      continue;
    }
    if (j == valueBegin) {
      pos = s + 1;
      continue;
    }
    size_t c = text.find(close, j + 1);
    // Without a closing tag after this one, none after a later one either.
    if (c == std::string_view::npos) return std::nullopt;
    TagMatch m;
    m.begin = s;
    m.valueBegin = valueBegin;
    m.valueEnd = j;
    m.innerBegin = j + 1;
    m.innerEnd = c;
    m.end = c + close.size();
    return m;
  }
  return std::nullopt;
}

std::vector<TextHyperlink::TagMatch> TextHyperlink::ScanLinks(std::string_view text) {
  std::vector<TagMatch> out;
  size_t pos = 0;
  while (auto m = ScanPair(text, pos, "<a href=", "</a>")) {
    out.push_back(*m);
    pos = m->end;
  }
  return out;
}

std::optional<TextHyperlink::TagMatch> TextHyperlink::ScanColor(std::string_view text) {
  return ScanPair(text, 0, "<color=", "</color>");
}

void TextHyperlink::ParseLinks() {
  _links.clear();
  _stringBuilder.clear();
  const std::string& source = text();
  std::string_view t(source);
  DrawnCounter counter(t, supportRichText(), _stringBuilder);
  for (const TagMatch& m : ScanLinks(t)) {
    // The whole link text counts, colour and style tags and white space
    // aside, so later links keep their own glyphs.
    const int start = counter.CountTo(m.innerBegin);
    const int length = counter.CountTo(m.innerEnd) - start;
    counter.CountTo(m.end);
    std::string_view inner = t.substr(m.innerBegin, m.innerEnd - m.innerBegin);
    std::string_view shown = inner;
    if (auto c = ScanColor(inner)) {
      platform::ColorUtility::TryParseHtmlString(inner.substr(c->valueBegin, c->valueEnd - c->valueBegin),
                                                 _linkColor);
      shown = inner.substr(c->innerBegin, c->innerEnd - c->innerBegin);
    }
    std::string linkText;
    linkText.reserve(shown.size());
    for (char ch : shown)
      if (std::find(_invisibleChars.begin(), _invisibleChars.end(), ch) == _invisibleChars.end()) linkText += ch;
    _links.emplace_back(start, std::string(t.substr(m.valueBegin, m.valueEnd - m.valueBegin)), std::move(linkText),
                        _linkColor, length);
  }
  counter.CountTo(t.size());
}

void TextHyperlink::ComputeBoxes(const platform::VertexHelper& vh) {
  const auto& verts = vh.Vertices();
  const int64_t count = static_cast<int64_t>(verts.size());
  for (LinkInfo& link : _links) {
    link.Boxes.clear();
    int64_t i = 4 * static_cast<int64_t>(link.StartIndex);
    if (i < 0 || i >= count) continue;
    const int64_t end = 4 * static_cast<int64_t>(link.EndIndex());
    platform::Vector3 lo = verts[static_cast<size_t>(i)].position, hi = lo;
    auto box = [](platform::Vector3 a, platform::Vector3 b) {
      return platform::Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    for (; i < end && i < count; ++i) {
      const platform::Vector3 before_lo = lo, before_hi = hi;
      const platform::Vector3 p = verts[static_cast<size_t>(i)].position;
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
      if (i % 4 == 0 && i >= 4) {
        const platform::Vector3 q = verts[static_cast<size_t>(i - 4)].position;
        if (p.x < q.x && p.y < q.y) {
          link.Boxes.push_back(box(before_lo, before_hi));
          lo = hi = p;
        }
      }
    }
    link.Boxes.push_back(box(lo, hi));
  }
}

void TextHyperlink::AddUnderlines(platform::VertexHelper& vh) {
  const platform::Vector2 size = GetPixelAdjustedRect().size();
  for (const LinkInfo& link : _links) {
    const platform::Color32 c = platform::ToColor32(link.Color);
    for (const platform::Rect& b : link.Boxes) {
      platform::TextGenerator gen;
      gen.Populate(std::string(underline), GetGenerationSettings(size));
      if (gen.vertexCount() != 4) continue;
      const platform::Vector3 corners[4] = {{b.x - 8, b.y, 0},
                                            {b.x + b.width + 8, b.y, 0},
                                            {b.x + b.width + 8, b.y - 4, 0},
                                            {b.x - 8, b.y - 4, 0}};
      std::array<platform::UIVertex, 4> quad;
      for (int k = 0; k < 4; ++k) {
        quad[static_cast<size_t>(k)] = gen.verts()[static_cast<size_t>(k)];
        quad[static_cast<size_t>(k)].position = corners[k];
        quad[static_cast<size_t>(k)].color = c;
      }
      vh.AddUIVertexQuad(quad);
    }
  }
}

void TextHyperlink::OnPopulateMesh(platform::VertexHelper& vh) {
  Text::OnPopulateMesh(vh);
  ParseLinks();
  ComputeBoxes(vh);
  AddUnderlines(vh);
}

std::shared_ptr<platform::Canvas> TextHyperlink::RootCanvas() {
  auto root = _root.lock();
  if (platform::IsNull(root)) {
    root = platform::Canvas::Of(transform().get());
    _root = root;
  }
  return platform::IsNull(root) ? nullptr : root;
}

void TextHyperlink::OnPointerClick(platform::PointerEventData& e) {
  platform::Vector3 local{0};
  if (auto root = RootCanvas()) {
    if (root->renderMode() == platform::RenderMode::ScreenSpaceOverlay) {
      local = transform()->InverseTransformPoint({e.position.x, e.position.y, 0});
    } else if (auto rt = rectTransform()) {
      platform::Vector2 lp{0};
      platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, e.position, e.pressEventCamera.get(), lp);
      local = {lp.x, lp.y, 0};
    }
  }
  for (const LinkInfo& link : _links) {
    for (const platform::Rect& b : link.Boxes) {
      if (b.Contains({local.x, local.y})) {
        if (_onClickLink) _onClickLink->Invoke(link.Link, link.Text);
        return;
      }
    }
  }
}

}  // namespace Hyperlink
