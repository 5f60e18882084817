/*
 * Link tags are turned into the renderer's e2 tags in two passes over the text, openings and then
 * closings, each copying the untouched stretches between matches. With tag "link" and style "<b>",
 * "<link=a>x</link>" becomes "<e2=link,a><b>x</e2><clear>".
 */
#include "richtext/LinkTagRewrite.h"

namespace RichText::Links {

namespace {

std::string ReplaceOpenings(std::string_view s, std::string_view tag, std::string_view style) {
  const std::string open = "<" + std::string(tag) + "=";
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  size_t copied = 0;
  size_t at = s.find(open);
  while (at != std::string_view::npos) {
    const size_t value = at + open.size();
    size_t end = std::string_view::npos;
    if (value < s.size() && s[value] != '\n') {
      // The search starts one past the value's first character, so a ">" there belongs to the
      // value: "<link=>x>" yields ">x". A newline before the closing ">" leaves the tag as it was.
      end = s.find_first_of(">\n", value + 1);
      if (end != std::string_view::npos && s[end] == '\n') end = std::string_view::npos;
    }
    if (end == std::string_view::npos) {
      at = s.find(open, at + 1);
      continue;
    }
    out.append(s, copied, at - copied);
    out += "<e2=";
    out += tag;
    out += ',';
    out.append(s, value, end - value);
    out += '>';
    out += style;
    copied = end + 1;
    at = s.find(open, copied);
  }
  out.append(s, copied, std::string_view::npos);
  return out;
}

std::string ReplaceClosings(std::string_view s, std::string_view tag, bool styled) {
  const std::string close = "</" + std::string(tag) + ">";
  std::string out;
  out.reserve(s.size());
  size_t copied = 0;
  // Closings are replaced on their own, whether or not a matching opening was rewritten.
  for (size_t at = s.find(close); at != std::string_view::npos; at = s.find(close, copied)) {
    out.append(s, copied, at - copied);
    out += styled ? "</e2><clear>" : "</e2>";
    copied = at + close.size();
  }
  out.append(s, copied, std::string_view::npos);
  return out;
}

}  // namespace

std::string RewriteLinkTags(std::string_view text, std::string_view linkTag, std::string_view tagStyle) {
  // The closing pass also runs over the style text that the first pass inserted.
  return ReplaceClosings(ReplaceOpenings(text, linkTag, tagStyle), linkTag, !tagStyle.empty());
}

std::vector<std::string> SplitEventFields(std::string_view value) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at = value.find(','); at != std::string_view::npos; at = value.find(',', from)) {
    out.emplace_back(value.substr(from, at - from));
    from = at + 1;
  }
  // The rest after the last comma is added even when empty, so "a," gives "a" and "", and an empty
  // value gives one empty field.
  out.emplace_back(value.substr(from));
  return out;
}

}  // namespace RichText::Links
