#include "uigraphics/TextOutline.h"

#include <cmath>

#include "core/utils/EngineExtend.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"

using namespace platform;

namespace {
constexpr float kEpsilon = 1e-5f;

Vector2 Normalized(Vector2 v) {
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > kEpsilon ? v / len : Vector2{0};
}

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
    UIVertex* v[3] = {&stream[i], &stream[i + 1], &stream[i + 2]};
    Vector2 p[3], uv[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = {v[k]->position.x, v[k]->position.y};
      uv[k] = {v[k]->uv0.x, v[k]->uv0.y};
    }
    Vector2 lo = glm::min(glm::min(p[0], p[1]), p[2]);
    Vector2 hi = glm::max(glm::max(p[0], p[1]), p[2]);
    Vector2 c = (lo + hi) * 0.5f;
    Vector2 e1 = p[1] - p[0], e2 = p[2] - p[1];
    // The horizontal edge drives the u stretch, whichever order the quad
    // was stored in.
    bool firstIsX = std::fabs(Normalized(e1).x) > std::fabs(Normalized(e2).x);
    Vector2 triX = firstIsX ? e1 : e2;
    Vector2 triY = firstIsX ? e2 : e1;
    Vector2 uvX = firstIsX ? uv[1] - uv[0] : uv[2] - uv[1];
    Vector2 uvY = firstIsX ? uv[2] - uv[1] : uv[1] - uv[0];
    float lenX = glm::length(triX), lenY = glm::length(triY);
    Vector2 uvMin = glm::min(glm::min(uv[0], uv[1]), uv[2]);
    Vector2 uvMax = glm::max(glm::max(uv[0], uv[1]), uv[2]);
    float sx = triX.x > 0 ? 1.f : -1.f;
    float sy = triY.y > 0 ? 1.f : -1.f;
    for (int k = 0; k < 3; ++k) {
      float dx = p[k].x > c.x ? w : -w;
      float dy = p[k].y > c.y ? w : -w;
      v[k]->position.x += dx;
      v[k]->position.y += dy;
      // An edge of (almost) no length adds no stretch: zero-area quads stay
      // finite.
      Vector2 stretch{0};
      if (lenX > kEpsilon) stretch += uvX / lenX * dx * sx;
      if (lenY > kEpsilon) stretch += uvY / lenY * dy * sy;
      v[k]->uv0.x += stretch.x;
      v[k]->uv0.y += stretch.y;
      v[k]->uv1 = {uvMin.x, uvMin.y, uvMax.x, uvMax.y};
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
