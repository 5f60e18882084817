#pragma once
// A CPU-side texture, 8-bit RGB or float RGBA: pixels set one by one or read
// from the substitute screen, encoded as PNG. Row 0 is the bottom row, as the
// screen reads. Apply uploads the pixels: what a draw samples is the copy of
// the last Apply, as on a device.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Texture.h"

namespace platform {

enum class TextureFormat { RGB24 = 3, RGBAFloat = 20 };

class Texture2D : public Texture {
  QUOR_OBJECT(platform::Texture2D, "Engine.Texture2D", Texture)
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGB24, bool mipChain = false);

  TextureFormat format() const { return format_; }
  int mipmapCount() const { return 1; }
  // Coordinates outside are clamped on reading and ignored on writing. An
  // 8-bit format keeps the colour rounded to 1/255 and alpha 1.
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void SetPixel(int x, int y, Color32 c);
  // Copies the screen's pixels in `source` (screen coordinates, origin
  // bottom left) to (destX, destY) of the texture; parts outside either
  // are left out.
  void ReadPixels(Rect source, int destX, int destY);
  void Apply();
  int ApplyCount() const { return applyCount_; }
  // The pixel as the last Apply uploaded it (transparent black before any).
  Color SampledPixel(int x, int y) const;

  // 8-bit RGB PNG, top row first; empty when the size is 0.
  std::vector<std::uint8_t> EncodeToPNG() const;

 private:
  std::size_t Index(int x, int y) const;
  TextureFormat format_;
  std::vector<Color> pixels_;
  std::vector<Color> uploaded_;
  int applyCount_ = 0;
};

}  // namespace platform
