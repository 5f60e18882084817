#pragma once
// A CPU-side 8-bit RGB texture: pixels read from the substitute screen,
// encoded as PNG. Row 0 is the bottom row, as the screen reads.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Texture.h"

namespace platform {

enum class TextureFormat { RGB24 = 3 };

class Texture2D : public Texture {
  QUOR_OBJECT(platform::Texture2D, "Engine.Texture2D", Texture)
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGB24, bool mipChain = false);

  TextureFormat format() const { return TextureFormat::RGB24; }
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  // Copies the screen's pixels in `source` (screen coordinates, origin
  // bottom left) to (destX, destY) of the texture; parts outside either
  // are left out.
  void ReadPixels(Rect source, int destX, int destY);
  void Apply() {}

  // 8-bit RGB PNG, top row first; empty when the size is 0.
  std::vector<std::uint8_t> EncodeToPNG() const;

 private:
  std::vector<std::uint8_t> rgb_;
};

}  // namespace platform
