#pragma once
// The engine's HTML colour parser: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA"
// (hex digits in any case) and the 16 basic colour names in any case.
// Anything else fails and leaves transparent black.

#include <string>
#include <string_view>

#include "platform/Math.h"

namespace platform {

struct ColorUtility {
  static bool TryParseHtmlString(std::string_view text, Color& color);
  // "RRGGBB" / "RRGGBBAA" of the colour's 8-bit channels, upper case.
  static std::string ToHtmlStringRGB(Color c);
  static std::string ToHtmlStringRGBA(Color c);
};

}  // namespace platform
