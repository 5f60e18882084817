#pragma once
// A UI text whose <a href=target>text</a> links are underlined in the link
// colour and clickable. Every mesh build lays the text out, finds the links,
// boxes the glyphs each covers (one box per line) and appends an underline
// quad per box; a click raises onClickLink(target, text) for the first box
// hit. Target and text are handed on as plain text, never opened or run.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "uigraphics/ClickLinkEvent.h"
#include "uigraphics/LinkInfo.h"

namespace Hyperlink {

class TextHyperlink : public platform::Text, public platform::IPointerClickHandler {
  QUOR_OBJECT(Hyperlink::TextHyperlink, "Hyperlink.TextHyperlink", platform::Text)
 public:
  static constexpr char Tab = 9;
  static constexpr char LineFeed = 10;
  static constexpr char Space = 32;
  static constexpr char LesserThan = 60;
  static constexpr char GreaterThan = 62;
  // The tag shapes the scanner matches (dot matching line feeds, lazy):
  // the first opening tag whose value is one or more characters other than
  // '>', a line feed or white space, then up to the first closing tag.
  static constexpr std::string_view Pattern = "<a href=([^>\\n\\s]+)>(.*?)(</a>)";
  static constexpr std::string_view ColorPattern = "<color=([^>\\n\\s]+)>(.*?)(</color>)";
  static constexpr std::string_view ColorPatternPre = "<color=([^>\\n\\s]+)>";
  static constexpr std::string_view ColorPatternEnd = "</color>";
  static constexpr std::string_view underline = "\xEF\xBF\xA3";  // U+FFE3

  // One match of an opening tag with a value, its inner text and the
  // closing tag; offsets into the scanned text.
  struct TagMatch {
    size_t begin = 0;  // of the opening tag
    size_t end = 0;    // just past the closing tag
    size_t valueBegin = 0, valueEnd = 0;
    size_t innerBegin = 0, innerEnd = 0;
  };
  // The first `open` value '>' ... `close` at or after `from`. Linear in the
  // text, no recursion.
  static std::optional<TagMatch> ScanPair(std::string_view text, size_t from, std::string_view open,
                                          std::string_view close);
  // Every link match in text order.
  static std::vector<TagMatch> ScanLinks(std::string_view text);
  static std::optional<TagMatch> ScanColor(std::string_view text);

  const std::vector<LinkInfo>& links() const { return _links; }
  platform::Color linkColor() const { return _linkColor; }
  const std::shared_ptr<ClickLinkEvent>& onClickLink() const { return _onClickLink; }
  void SetOnClickLink(std::shared_ptr<ClickLinkEvent> e) { _onClickLink = std::move(e); }

  // Finds the links of the current text (also part of every mesh build).
  void ParseLinks();
  // Nearest canvas on the object or above, cached once found.
  std::shared_ptr<platform::Canvas> RootCanvas();

  void OnPointerClick(platform::PointerEventData& e) override;

 protected:
  void OnPopulateMesh(platform::VertexHelper& vh) override;

 private:
  void ComputeBoxes(const platform::VertexHelper& vh);
  void AddUnderlines(platform::VertexHelper& vh);

  static constexpr std::array<char, 3> _invisibleChars{Space, Tab, LineFeed};
  std::vector<LinkInfo> _links;
  std::string _stringBuilder;
  // Sticky: a colour tag inside a link colours it and every later link.
  platform::Color _linkColor{75 / 255.f, 122 / 255.f, 247 / 255.f, 1.f};
  std::weak_ptr<platform::Canvas> _root;
  std::shared_ptr<ClickLinkEvent> _onClickLink = std::make_shared<ClickLinkEvent>();
};

}  // namespace Hyperlink
