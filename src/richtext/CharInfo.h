#pragma once
// The box of one link character in the renderer's local space, with its
// line, the index of its link record and its raw index in the text.

#include "platform/Math.h"

namespace RichText::Links {

class CharInfo {
 public:
  CharInfo() = default;
  CharInfo(float xMin, float yMin, float xMax, float yMax, int line, int linkIndex, int charIndex);

  platform::Bounds Bounds;
  int Line = 0;
  int LinkIndex() const { return linkIndex_; }
  int CharIndex() const { return charIndex_; }

 private:
  int linkIndex_ = 0;
  int charIndex_ = 0;
};

}  // namespace RichText::Links
