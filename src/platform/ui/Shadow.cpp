#include "platform/ui/Shadow.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/VertexHelper.h"

namespace platform {

void Shadow::Dirty() {
  if (auto g = graphic()) g->SetVerticesDirty();
}

void Shadow::SetEffectColor(Color c) {
  effectColor_ = c;
  Dirty();
}

void Shadow::SetEffectDistance(Vector2 d) {
  constexpr float kMax = 600;
  effectDistance_ = {std::clamp(d.x, -kMax, kMax), std::clamp(d.y, -kMax, kMax)};
  Dirty();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& stream, size_t count, float x, float y) const {
  stream.reserve(stream.size() + count);
  for (size_t i = 0; i < count; ++i) {
    UIVertex v = stream[i];
    v.position.x += x;
    v.position.y += y;
    Color32 c{static_cast<unsigned char>(std::lround(std::clamp(effectColor_.r, 0.f, 1.f) * 255)),
              static_cast<unsigned char>(std::lround(std::clamp(effectColor_.g, 0.f, 1.f) * 255)),
              static_cast<unsigned char>(std::lround(std::clamp(effectColor_.b, 0.f, 1.f) * 255)),
              static_cast<unsigned char>(std::lround(std::clamp(effectColor_.a, 0.f, 1.f) * 255))};
    if (useGraphicAlpha) c.a = static_cast<unsigned char>(c.a * v.color.a / 255);
    v.color = c;
    stream.push_back(v);
  }
}

namespace {
// Copies drawn first sit behind: the original vertices go last.
void Finish(VertexHelper& vh, std::vector<UIVertex>& stream, size_t original) {
  std::rotate(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(original), stream.end());
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}
}  // namespace

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  const size_t n = stream.size();
  ApplyShadow(stream, n, effectDistance().x, effectDistance().y);
  Finish(vh, stream, n);
}

void Outline::ModifyMesh(VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  const size_t n = stream.size();
  const Vector2 d = effectDistance();
  ApplyShadow(stream, n, d.x, d.y);
  ApplyShadow(stream, n, d.x, -d.y);
  ApplyShadow(stream, n, -d.x, d.y);
  ApplyShadow(stream, n, -d.x, -d.y);
  Finish(vh, stream, n);
}

}  // namespace platform
