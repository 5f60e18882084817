#include "platform/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform {

namespace {
unsigned char Channel(float v) {
  if (!(v > 0)) return 0;  // also NaN
  return static_cast<unsigned char>(std::lround(std::min(v, 1.f) * 255));
}
}  // namespace

Color32 ToColor32(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
Color ToColor(Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

VertexHelper::VertexHelper(std::vector<UIVertex> verts, std::vector<int> indices)
    : verts_(std::move(verts)), indices_(std::move(indices)) {}

void VertexHelper::Clear() {
  verts_.clear();
  indices_.clear();
}

void VertexHelper::PopulateUIVertex(UIVertex& v, int i) const {
  if (i < 0 || i >= currentVertCount()) return;
  v = verts_[static_cast<size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& v, int i) {
  if (i < 0 || i >= currentVertCount()) return;
  verts_[static_cast<size_t>(i)] = v;
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector4 uv0) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  verts_.push_back(v);
}

void VertexHelper::AddVert(const UIVertex& v) { verts_.push_back(v); }

void VertexHelper::AddTriangle(int i0, int i1, int i2) {
  indices_.push_back(i0);
  indices_.push_back(i1);
  indices_.push_back(i2);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  const size_t n = stream.size() - stream.size() % 3;
  const int start = currentVertCount();
  verts_.insert(verts_.end(), stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n));
  const size_t first = indices_.size();
  indices_.resize(first + n);
  std::iota(indices_.begin() + static_cast<std::ptrdiff_t>(first), indices_.end(), start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (int i : indices_)
    if (i >= 0 && i < currentVertCount()) stream.push_back(verts_[static_cast<size_t>(i)]);
}

void VertexHelper::FillMesh(std::vector<UIVertex>& verts, std::vector<int>& indices) const {
  verts = verts_;
  indices = indices_;
}

}  // namespace platform
