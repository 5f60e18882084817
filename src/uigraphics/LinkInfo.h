#pragma once
// One link of a hyperlink text: where its glyphs sit in the drawn text, its
// target and visible text, its underline colour and the boxes it covers
// (one per line, in the text's local space).

#include <string>
#include <vector>

#include "platform/Math.h"

namespace Hyperlink {

class LinkInfo {
 public:
  // `length` is the number of drawn characters the link covers; -1 counts
  // the code points of `text`.
  LinkInfo(int startIndex, std::string link, std::string text, platform::Color color, int length = -1);

  int StartIndex = 0;
  int Length = 0;
  int EndIndex() const { return StartIndex + Length; }
  std::string Link;
  std::string Text;
  platform::Color Color;
  std::vector<platform::Rect> Boxes;
};

}  // namespace Hyperlink
