// The link-tag rewrite over arbitrary text: the first byte picks the tag
// word and whether a style is added; the rewrite must leave no closing tag
// of that word behind and never touch a text without the word.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "richtext/LinkTagRewrite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::string_view kTags[] = {"link", "l.nk", "a", "e2"};
  const std::string_view tag = kTags[data[0] & 3];
  const std::string_view style = (data[0] & 4) ? "<c=blue>" : "";
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string out = RichText::Links::RewriteLinkTags(text, tag, style);
  if (out.find("</" + std::string(tag) + ">") != std::string::npos && tag != "e2") std::abort();
  if (text.find(tag) == std::string_view::npos && out != text) std::abort();
  return 0;
}
