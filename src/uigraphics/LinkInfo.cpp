#include "uigraphics/LinkInfo.h"

#include <utility>

namespace Hyperlink {

namespace {
int CodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

LinkInfo::LinkInfo(int startIndex, std::string link, std::string text, platform::Color color, int length)
    : StartIndex(startIndex), Link(std::move(link)), Text(std::move(text)), Color(color) {
  Length = length >= 0 ? length : CodePoints(Text);
}

}  // namespace Hyperlink
