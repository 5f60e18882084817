// Arbitrary text through the link scanner, the HTML colour parser and a
// full link text build: every match lies inside the text in order, values
// hold no '>' or white space, rejected colours are transparent black, and
// every box and underline comes from glyphs the layout drew.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ColorUtility.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "support/FuzzSupport.h"
#include "uigraphics/TextHyperlink.h"

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void CheckMatch(std::string_view text, const Hyperlink::TextHyperlink::TagMatch& m, size_t from) {
  if (m.begin < from || m.begin >= m.valueBegin || m.valueBegin >= m.valueEnd || m.valueEnd >= m.innerBegin ||
      m.innerBegin > m.innerEnd || m.innerEnd >= m.end || m.end > text.size())
    std::abort();
  for (size_t i = m.valueBegin; i < m.valueEnd; ++i)
    if (text[i] == '>' || IsWhite(text[i])) std::abort();
  if (text[m.valueEnd] != '>') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  using Hyperlink::TextHyperlink;
  const std::string_view text = fuzz::Text(data, size);

  size_t from = 0;
  for (const auto& m : TextHyperlink::ScanLinks(text)) {
    CheckMatch(text, m, from);
    if (text.substr(m.begin, 8) != "<a href=" || text.substr(m.innerEnd, 4) != "</a>") std::abort();
    from = m.end;
  }
  if (auto c = TextHyperlink::ScanColor(text)) CheckMatch(text, *c, 0);

  platform::Color colour{1, 1, 1, 1};
  if (!platform::ColorUtility::TryParseHtmlString(text, colour)) {
    if (!(colour == platform::Color{0, 0, 0, 0})) std::abort();
  } else if (!(colour.r >= 0 && colour.r <= 1 && colour.a >= 0 && colour.a <= 1)) {
    std::abort();
  }

  if (size > 4096) return 0;
  static platform::Runtime runtime;
  static std::shared_ptr<TextHyperlink> link = [] {
    auto go = platform::GameObject::CreateWithRectTransform("Link");
    auto t = go->AddComponent<TextHyperlink>();
    t->SetFontSize(20);
    return t;
  }();
  link->SetText(std::string(text));
  link->RebuildImmediate();
  const size_t glyphVerts = link->cachedTextGenerator().verts().size();
  size_t boxes = 0;
  for (const auto& l : link->links()) {
    if (l.Length < 0 || l.StartIndex < 0) std::abort();
    boxes += l.Boxes.size();
  }
  if (link->Vertices().size() != glyphVerts + 4 * boxes) std::abort();
  return 0;
}
