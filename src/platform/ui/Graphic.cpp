#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

namespace {
unsigned char Channel(float v) {
  return static_cast<unsigned char>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}
}  // namespace

void Graphic::Describe(TypeBuilder<Graphic>& b) {
  b.Field("m_Color", &Graphic::color_).Field("m_RaycastTarget", &Graphic::raycastTarget_);
}

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  SetVerticesDirty();
}

std::shared_ptr<RectTransform> Graphic::rectTransform() const {
  return std::dynamic_pointer_cast<RectTransform>(transform());
}

std::shared_ptr<Canvas> Graphic::canvas() const {
  return Owner() ? Canvas::Of(Owner()->TransformRaw()) : nullptr;
}

void Graphic::SetVerticesDirty() { verticesDirty_ = true; }
void Graphic::SetMaterialDirty() { materialDirty_ = true; }
void Graphic::SetLayoutDirty() { layoutDirty_ = true; }
void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::Rebuild() {
  if (!verticesDirty_ && !materialDirty_ && !layoutDirty_) return;
  vertices_.clear();
  indices_.clear();
  OnPopulateMesh(vertices_, indices_);
  verticesDirty_ = materialDirty_ = layoutDirty_ = false;
  ++rebuilds_;
}

void Graphic::AddQuad(std::vector<UIVertex>& verts, std::vector<int>& indices, Rect r, Color c) const {
  int start = static_cast<int>(verts.size());
  Color32 c32{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
  // Top-left first, clockwise.
  verts.push_back({{r.xMin(), r.yMax(), 0}, c32, {0, 1, 0, 0}});
  verts.push_back({{r.xMax(), r.yMax(), 0}, c32, {1, 1, 0, 0}});
  verts.push_back({{r.xMax(), r.yMin(), 0}, c32, {1, 0, 0, 0}});
  verts.push_back({{r.xMin(), r.yMin(), 0}, c32, {0, 0, 0, 0}});
  for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(start + i);
}

void Graphic::OnPopulateMesh(std::vector<UIVertex>& verts, std::vector<int>& indices) const {
  auto rt = rectTransform();
  AddQuad(verts, indices, rt ? rt->rect() : Rect{}, color_);
}

bool Graphic::HitTest(Vector2 p) const {
  auto rt = rectTransform();
  if (!rt) return false;
  auto c = canvas();
  auto cam = c ? c->worldCamera() : nullptr;
  return RectTransformUtility::RectangleContainsScreenPoint(*rt, p, cam.get());
}

void Graphic::CopyFrom(const Component& original, const CloneMap& map) {
  Behaviour::CopyFrom(original, map);
  SetAllDirty();
}

}  // namespace platform
