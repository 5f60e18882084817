#include "uigraphics/TextOutline.h"

#include <algorithm>
#include <cmath>

#include "core/utils/EngineExtend.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"

using namespace platform;

namespace {
constexpr float kEpsilon = 1e-5f;

std::vector<UIVertex>& Scratch() {
  thread_local std::vector<UIVertex> stream;
  return stream;
}
}  // namespace

void TextOutline::Describe(TypeBuilder<TextOutline>& b) {
  b.Field("outlineShader", &TextOutline::outlineShader)
      .Field("outlineColor", &TextOutline::outlineColor)
      .Field("outlineWidth", &TextOutline::outlineWidth)
      .Field("outlineSamples", &TextOutline::outlineSamples);
}

void TextOutline::Setup::Create(BaseMeshEffect& self, const char* owner, std::shared_ptr<Shader>& shader,
                                std::shared_ptr<Material>& material) {
  if (IsNull(shader)) {
    Debug::LogError(std::string(owner) + " No Outline Shader !\n:" + EngineExtend::GetFullPath(self.transform()),
                    &self);
    shader = Shader::Find(kShaderName);
  }
  // Without a shader there is no material and the text keeps its own.
  material = Material::Create(shader);
  if (!material) return;
  if (auto g = self.graphic()) g->SetMaterial(material);
}

bool TextOutline::Setup::CheckShader(const BaseMeshEffect& self) {
  auto g = self.graphic();
  if (!g) {
    Debug::LogError("No Graphic Component !", &self);
    return false;
  }
  if (!g->material()) {
    Debug::LogError("No Material !", &self);
    return false;
  }
  return true;
}

void TextOutline::Setup::AddChannels(const BaseMeshEffect& self) {
  auto g = self.graphic();
  auto canvas = g ? g->canvas() : nullptr;
  if (canvas) canvas->SetAdditionalShaderChannels(canvas->additionalShaderChannels() | kShaderChannels);
}

void TextOutline::Setup::WriteParameters(const std::shared_ptr<Material>& m, Color colour, float width, int samples) {
  if (!m) return;
  m->SetColor("_OutlineColor", colour);
  m->SetFloat("_OutlineWidth", width);
  m->SetFloat("_OutlineSamples", static_cast<float>(samples));
}

void TextOutline::Awake() { Setup::Create(*this, "TextOutline", outlineShader, shaderMat); }

void TextOutline::Start() {
  if (!IsNull(outlineShader)) Setup::AddChannels(*this);
}

void TextOutline::OnEnable() {
  BaseMeshEffect::OnEnable();
  Prepare();
}

void TextOutline::OnTransformParentChanged() { Prepare(); }

void TextOutline::Prepare() {
  if (!Setup::CheckShader(*this)) return;
  Setup::AddChannels(*this);
  Refresh();
}

void TextOutline::Refresh() {
  Setup::WriteParameters(shaderMat, outlineColor, outlineWidth, outlineSamples);
  if (auto g = graphic()) g->SetVerticesDirty();
}

void TextOutline::SetOutlineColor(Color c) {
  outlineColor = c;
  if (graphic()) Refresh();
}

void TextOutline::SetOutlineWidth(float w) {
  outlineWidth = w;
  if (graphic()) Refresh();
}

void TextOutline::SetOutlineSamples(int n) {
  outlineSamples = n;
  if (graphic()) Refresh();
}

void TextOutline::Outline(std::vector<UIVertex>& stream, float w) {
  const size_t count = stream.size();
  for (size_t i = 0; i + 3 <= count; i += 3) {
    UIVertex& a = stream[i];
    UIVertex& b = stream[i + 1];
    UIVertex& c = stream[i + 2];
    const float cx = (std::min({a.position.x, b.position.x, c.position.x}) +
                      std::max({a.position.x, b.position.x, c.position.x})) * 0.5f;
    const float cy = (std::min({a.position.y, b.position.y, c.position.y}) +
                      std::max({a.position.y, b.position.y, c.position.y})) * 0.5f;
    const Vector2 e1{b.position.x - a.position.x, b.position.y - a.position.y};
    const Vector2 e2{c.position.x - b.position.x, c.position.y - b.position.y};
    const float l1 = std::sqrt(e1.x * e1.x + e1.y * e1.y);
    const float l2 = std::sqrt(e2.x * e2.x + e2.y * e2.y);
    // The horizontal edge drives the u stretch, whichever order the quad
    // was stored in.
    const float h1 = l1 > kEpsilon ? std::fabs(e1.x / l1) : 0.f;
    const float h2 = l2 > kEpsilon ? std::fabs(e2.x / l2) : 0.f;
    const bool firstIsX = h1 > h2;
    const Vector2 triX = firstIsX ? e1 : e2;
    const Vector2 triY = firstIsX ? e2 : e1;
    const float lenX = firstIsX ? l1 : l2;
    const float lenY = firstIsX ? l2 : l1;
    const Vector2 uvX = firstIsX ? Vector2{b.uv0.x - a.uv0.x, b.uv0.y - a.uv0.y}
                                 : Vector2{c.uv0.x - b.uv0.x, c.uv0.y - b.uv0.y};
    const Vector2 uvY = firstIsX ? Vector2{c.uv0.x - b.uv0.x, c.uv0.y - b.uv0.y}
                                 : Vector2{b.uv0.x - a.uv0.x, b.uv0.y - a.uv0.y};
    const float sx = triX.x > 0 ? 1.f : -1.f;
    const float sy = triY.y > 0 ? 1.f : -1.f;
    // Per unit of movement; an edge of (almost) no length adds no stretch,
    // so zero-area quads stay finite.
    const Vector2 perX = lenX > kEpsilon ? uvX / lenX * sx : Vector2{0};
    const Vector2 perY = lenY > kEpsilon ? uvY / lenY * sy : Vector2{0};
    const Vector4 rect{std::min({a.uv0.x, b.uv0.x, c.uv0.x}), std::min({a.uv0.y, b.uv0.y, c.uv0.y}),
                       std::max({a.uv0.x, b.uv0.x, c.uv0.x}), std::max({a.uv0.y, b.uv0.y, c.uv0.y})};
    for (UIVertex* v : {&a, &b, &c}) {
      const float dx = v->position.x > cx ? w : -w;
      const float dy = v->position.y > cy ? w : -w;
      v->position.x += dx;
      v->position.y += dy;
      v->uv0.x += perX.x * dx + perY.x * dy;
      v->uv0.y += perX.y * dx + perY.y * dy;
      v->uv1 = rect;
    }
  }
}

void TextOutline::ModifyMesh(VertexHelper& vh) {
  auto& stream = Scratch();
  vh.GetUIVertexStream(stream);
  Outline(stream, outlineWidth);
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}
