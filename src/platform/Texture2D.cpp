#include "platform/Texture2D.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "platform/DeviceProfile.h"
#include "platform/Screen.h"

namespace platform {

namespace {
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
  Put32(out, static_cast<std::uint32_t>(crc));
}
}  // namespace

namespace {
unsigned char Byte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
Color FromBytes(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f}; }
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool)
    : Texture("", std::max(width, 0), std::max(height, 0)),
      format_(format == TextureFormat::RGBAFloat ? format : TextureFormat::RGB24),
      pixels_(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)),
              format_ == TextureFormat::RGB24 ? Color{0, 0, 0, 1} : Color{0, 0, 0, 0}) {}

std::size_t Texture2D::Index(int x, int y) const {
  x = std::clamp(x, 0, width() - 1);
  y = std::clamp(y, 0, height() - 1);
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x);
}

Color Texture2D::GetPixel(int x, int y) const {
  if (width() == 0 || height() == 0) return {};
  return pixels_[Index(x, y)];
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  const Color c = GetPixel(x, y);
  return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  if (format_ == TextureFormat::RGB24) c = FromBytes({Byte(c.r), Byte(c.g), Byte(c.b), 255});
  pixels_[Index(x, y)] = c;
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
  if (format_ == TextureFormat::RGB24) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    pixels_[Index(x, y)] = FromBytes(c);
    return;
  }
  SetPixel(x, y, Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
}

void Texture2D::Apply() {
  uploaded_ = pixels_;
  ++applyCount_;
}

Color Texture2D::SampledPixel(int x, int y) const {
  if (uploaded_.empty()) return {0, 0, 0, 0};
  return uploaded_[Index(x, y)];
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  const auto& screen = DeviceProfile::Current().screen;
  const int sx = static_cast<int>(std::floor(source.x)), sy = static_cast<int>(std::floor(source.y));
  const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  const int sw = Screen::width(), sh = Screen::height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int px = sx + x, py = sy + y;
      if (px < 0 || py < 0 || px >= sw || py >= sh) continue;
      SetPixel(destX + x, destY + y, screen.pixels ? screen.pixels(px, py) : Color32{});
    }
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  const int w = width(), h = height();
  if (w == 0 || h == 0) return {};
  // Filter type 0 before each scanline, top row first.
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  std::vector<std::uint8_t> raw;
  raw.reserve((stride + 1) * h);
  for (int row = h - 1; row >= 0; --row) {
    raw.push_back(0);
    for (int x = 0; x < w; ++x) {
      const Color32 c = GetPixel32(x, row);
      raw.insert(raw.end(), {c.r, c.g, c.b});
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    return {};
  packed.resize(packedSize);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> ihdr;
  Put32(ihdr, static_cast<std::uint32_t>(w));
  Put32(ihdr, static_cast<std::uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit, RGB, deflate, filter 0, no interlace
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace platform
