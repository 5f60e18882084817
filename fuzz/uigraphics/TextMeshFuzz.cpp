// Arbitrary texts through both glyph layouts, then the outline and the
// spacing passes over the every-character mesh: no index may leave the
// stream and every vertex must stay finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ui/TextGenerator.h"
#include "uigraphics/TextOutline.h"
#include "uigraphics/TextSpacing.h"

namespace {
bool Finite(const platform::UIVertex& v) {
  return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv0.x) &&
         std::isfinite(v.uv0.y) && std::isfinite(v.uv1.x) && std::isfinite(v.uv1.w);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    platform::Debug::SetEnabled(false);
    return true;
  }();
  (void)quiet;
  if (size < 3) return 0;
  // First bytes: alignment, width, spacing; the rest is the text.
  platform::TextGenerationSettings s;
  s.fontSize = 1 + data[0] % 40;
  s.textAnchor = static_cast<platform::TextAnchor>(data[1] % 9);
  s.generationExtents = {static_cast<float>(data[2]) * 4, 200};
  float spacing = static_cast<float>(static_cast<int8_t>(data[1])) / 8;
  std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

  platform::TextGenerator gen;
  s.layout = platform::GlyphLayout::Stripped;
  gen.Populate(text, s);
  for (const auto& v : gen.verts())
    if (!Finite(v)) std::abort();
  s.layout = platform::GlyphLayout::EveryCharacter;
  gen.Populate(text, s);
  if (gen.vertexCount() % 4 != 0) std::abort();

  std::vector<platform::UIVertex> stream;
  static const int order[6] = {0, 1, 2, 2, 3, 0};
  for (int q = 0; q < gen.characterCount(); ++q)
    for (int k : order) stream.push_back(gen.verts()[static_cast<size_t>(q * 4 + k)]);
  TextOutline::Outline(stream, spacing);
  const int length = static_cast<int>(stream.size());
  TextSpacing::Space(stream, text, TextSpacing::AlignmentOf(s.textAnchor), spacing, [&](int j) {
    if (j < 0 || j >= length) std::abort();
  });
  for (const auto& v : stream)
    if (!Finite(v)) std::abort();
  return 0;
}
