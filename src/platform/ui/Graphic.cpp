#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

void Graphic::Describe(TypeBuilder<Graphic>& b) {
  b.Field("m_Color", &Graphic::color_)
      .Field("m_RaycastTarget", &Graphic::raycastTarget_)
      .Field("m_Material", &Graphic::material_);
}

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
  if (m == material_) return;
  material_ = std::move(m);
  SetMaterialDirty();
}

std::shared_ptr<RectTransform> Graphic::rectTransform() const {
  return std::dynamic_pointer_cast<RectTransform>(transform());
}

std::shared_ptr<Canvas> Graphic::canvas() const {
  return Owner() ? Canvas::Of(Owner()->TransformRaw()) : nullptr;
}

Rect Graphic::GetPixelAdjustedRect() const {
  auto rt = rectTransform();
  return rt ? rt->rect() : Rect{};
}

void Graphic::SetVerticesDirty() { verticesDirty_ = true; }
void Graphic::SetMaterialDirty() { materialDirty_ = true; }
void Graphic::SetLayoutDirty() { layoutDirty_ = true; }
void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

namespace {
float Now(bool unscaled) { return unscaled ? Time::unscaledTime() : Time::time(); }
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  CrossFade f;
  f.from = canvasRendererColor();
  f.target = target;
  if (!useAlpha) f.target.a = f.from.a;
  f.duration = duration;
  f.ignoreTimeScale = ignoreTimeScale;
  f.useAlpha = useAlpha;
  f.startTime = Now(ignoreTimeScale);
  fades_.push_back(f);
}

Color Graphic::canvasRendererColor() const {
  if (fades_.empty()) return {1, 1, 1, 1};
  const CrossFade& f = fades_.back();
  if (!(f.duration > 0)) return f.target;
  float t = (Now(f.ignoreTimeScale) - f.startTime) / f.duration;
  return Lerp(f.from, f.target, std::clamp(t, 0.f, 1.f));
}

void Graphic::Rebuild() {
  if (!verticesDirty_ && !materialDirty_ && !layoutDirty_) return;
  RebuildImmediate();
}

void Graphic::RebuildImmediate() {
  // Reused between rebuilds so a per-frame rebuild does not allocate.
  renderingMaterial_ = materialForRendering();
  VertexHelper& vh = scratch_;
  vh.Clear();
  OnPopulateMesh(vh);
  if (Owner()) {
    // A copy: an effect may add or remove components.
    auto comps = Owner()->Components();
    for (const auto& c : comps)
      if (auto* m = dynamic_cast<IMeshModifier*>(c.get()); m && !c->IsDestroyed()) m->ModifyMesh(vh);
  }
  vh.SwapMesh(vertices_, indices_);
  verticesDirty_ = materialDirty_ = layoutDirty_ = false;
  ++rebuilds_;
}

void Graphic::AddQuad(VertexHelper& vh, Rect r, Color c) {
  Color32 c32 = ToColor32(c);
  std::array<UIVertex, 4> q;
  for (auto& v : q) v.color = c32;
  q[0].position = {r.xMin(), r.yMax(), 0};
  q[0].uv0 = {0, 1, 0, 0};
  q[1].position = {r.xMax(), r.yMax(), 0};
  q[1].uv0 = {1, 1, 0, 0};
  q[2].position = {r.xMax(), r.yMin(), 0};
  q[2].uv0 = {1, 0, 0, 0};
  q[3].position = {r.xMin(), r.yMin(), 0};
  q[3].uv0 = {0, 0, 0, 0};
  vh.AddUIVertexQuad(q);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) { AddQuad(vh, GetPixelAdjustedRect(), color_); }

bool Graphic::HitTest(Vector2 p) const {
  auto rt = rectTransform();
  if (!rt) return false;
  auto c = canvas();
  auto cam = c ? c->worldCamera() : nullptr;
  return RectTransformUtility::RectangleContainsScreenPoint(*rt, p, cam.get());
}

void Graphic::CopyFrom(const Component& original, const CloneMap& map) {
  Behaviour::CopyFrom(original, map);
  material_ = static_cast<const Graphic&>(original).material_;
  SetAllDirty();
}

std::shared_ptr<Graphic> BaseMeshEffect::graphic() const {
  return Owner() ? Owner()->GetComponent<Graphic>() : nullptr;
}

void BaseMeshEffect::OnEnable() {
  if (auto g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
  if (auto g = graphic()) g->SetVerticesDirty();
}

}  // namespace platform
