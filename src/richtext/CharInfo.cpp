#include "richtext/CharInfo.h"

namespace RichText::Links {

CharInfo::CharInfo(float xMin, float yMin, float xMax, float yMax, int line, int linkIndex, int charIndex)
    : Line(line), linkIndex_(linkIndex), charIndex_(charIndex) {
  Bounds.extents = {(xMax - xMin) / 2, (yMax - yMin) / 2, 0};
  Bounds.center = {xMin + Bounds.extents.x, yMin + Bounds.extents.y, 0};
}

}  // namespace RichText::Links
