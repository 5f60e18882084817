#pragma once
// The link-tag rewrite run before each parse of a rich text: every
// "<TAG=value>" (value: the shortest non-empty run up to the first ">" on
// the same line) becomes "<e2=TAG,value>" + style, then every "</TAG>"
// becomes "</e2>" + "<clear>" (neither style nor "<clear>" when the style is
// empty). TAG is matched literally; one linear pass per pattern.

#include <string>
#include <string_view>
#include <vector>

namespace RichText::Links {

std::string RewriteLinkTags(std::string_view text, std::string_view linkTag, std::string_view tagStyle);

// The fields of a custom-event value: split on ",", empty fields kept (so
// n commas give n + 1 fields).
std::vector<std::string> SplitEventFields(std::string_view value);

}  // namespace RichText::Links
