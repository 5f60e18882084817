#include "platform/ColorUtility.h"

#include <array>
#include <cstdio>
#include <string>

namespace platform {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != b[i]) return false;
  return true;
}

struct NamedColor {
  std::string_view name;
  unsigned char r, g, b;
};

constexpr std::array<NamedColor, 16> kNames{{
    {"black", 0x00, 0x00, 0x00}, {"silver", 0xC0, 0xC0, 0xC0}, {"gray", 0x80, 0x80, 0x80},
    {"white", 0xFF, 0xFF, 0xFF}, {"maroon", 0x80, 0x00, 0x00}, {"red", 0xFF, 0x00, 0x00},
    {"purple", 0x80, 0x00, 0x80}, {"fuchsia", 0xFF, 0x00, 0xFF}, {"green", 0x00, 0x80, 0x00},
    {"lime", 0x00, 0xFF, 0x00}, {"olive", 0x80, 0x80, 0x00}, {"yellow", 0xFF, 0xFF, 0x00},
    {"navy", 0x00, 0x00, 0x80}, {"blue", 0x00, 0x00, 0xFF}, {"teal", 0x00, 0x80, 0x80},
    {"aqua", 0x00, 0xFF, 0xFF},
}};

Color FromBytes(int r, int g, int b, int a) { return Color{r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view s, Color& color) {
  color = Color{0, 0, 0, 0};
  if (s.empty()) return false;
  if (s[0] != '#') {
    for (const auto& n : kNames) {
      if (EqualsIgnoreCase(s, n.name)) {
        color = FromBytes(n.r, n.g, n.b, 255);
        return true;
      }
    }
    return false;
  }
  std::string_view hex = s.substr(1);
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
  int d[8];
  for (size_t i = 0; i < hex.size(); ++i)
    if ((d[i] = HexDigit(hex[i])) < 0) return false;
  int ch[4] = {0, 0, 0, 255};
  if (hex.size() <= 4) {
    for (size_t i = 0; i < hex.size(); ++i) ch[i] = d[i] * 17;
  } else {
    for (size_t i = 0; i < hex.size() / 2; ++i) ch[i] = d[2 * i] * 16 + d[2 * i + 1];
  }
  color = FromBytes(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

namespace {
int Byte(float v) {
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<int>(v * 255.f + 0.5f);
}
}  // namespace

std::string ColorUtility::ToHtmlStringRGB(Color c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b));
  return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(Color c) {
  char buf[10];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  return buf;
}

}  // namespace platform
