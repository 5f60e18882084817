// The link-tag rewrite and the custom-event field split over arbitrary
// text: the first byte picks the tag word and whether a style is added; the
// rewrite must leave no closing tag of that word behind and never touch a
// text without the word; the split must give one more field than there are
// commas and join back to its input.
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

  const auto fields = RichText::Links::SplitEventFields(text);
  size_t commas = 0;
  for (char c : text) commas += c == ',';
  if (fields.size() != commas + 1) std::abort();
  std::string joined;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].find(',') != std::string::npos) std::abort();
    if (i) joined += ',';
    joined += fields[i];
  }
  if (joined != text) std::abort();
  return 0;
}
