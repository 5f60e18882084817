#include "uigraphics/TextOutlineAndSpacing.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "uigraphics/TextOutline.h"
#include "uigraphics/TextSpacing.h"

using namespace platform;

namespace {
std::vector<UIVertex>& Scratch() {
  thread_local std::vector<UIVertex> stream;
  return stream;
}
}  // namespace

void TextOutlineAndSpacing::Describe(TypeBuilder<TextOutlineAndSpacing>& b) {
  b.Field("outlineShader", &TextOutlineAndSpacing::outlineShader)
      .Field("outlineColor", &TextOutlineAndSpacing::outlineColor)
      .Field("outlineWidth", &TextOutlineAndSpacing::outlineWidth)
      .Field("outlineSamples", &TextOutlineAndSpacing::outlineSamples)
      .Field("characterSpacing", &TextOutlineAndSpacing::characterSpacing);
}

void TextOutlineAndSpacing::Awake() {
  TextOutline::Setup::Create(*this, "TextOutlineAndSpacing", outlineShader, shaderMat);
}

void TextOutlineAndSpacing::Start() {
  if (!IsNull(outlineShader)) TextOutline::Setup::AddChannels(*this);
}

void TextOutlineAndSpacing::OnEnable() {
  BaseMeshEffect::OnEnable();
  Prepare();
}

void TextOutlineAndSpacing::OnTransformParentChanged() { Prepare(); }

void TextOutlineAndSpacing::Prepare() {
  if (!TextOutline::Setup::CheckShader(*this)) return;
  TextOutline::Setup::AddChannels(*this);
  Refresh();
}

void TextOutlineAndSpacing::Refresh() {
  TextOutline::Setup::WriteParameters(shaderMat, outlineColor, outlineWidth, outlineSamples);
  if (auto g = graphic()) g->SetVerticesDirty();
}

void TextOutlineAndSpacing::SetOutlineColor(Color c) {
  outlineColor = c;
  if (graphic()) Refresh();
}
void TextOutlineAndSpacing::SetOutlineWidth(float w) {
  outlineWidth = w;
  if (graphic()) Refresh();
}
void TextOutlineAndSpacing::SetOutlineSamples(int n) {
  outlineSamples = n;
  if (graphic()) Refresh();
}
void TextOutlineAndSpacing::SetCharacterSpacing(float s) {
  characterSpacing = s;
  if (graphic()) Refresh();
}

void TextOutlineAndSpacing::ModifyMesh(VertexHelper& vh) {
  if (!IsActive() || vh.currentVertCount() == 0) return;
  auto& stream = Scratch();
  vh.GetUIVertexStream(stream);
  TextOutline::Outline(stream, outlineWidth);
  if (auto text = GetComponent<Text>()) {
    auto align = static_cast<TextSpacing::HorizontalAligmentType>(TextSpacing::AlignmentOf(text->alignment()));
    TextSpacing::Space(stream, text->text(), align, characterSpacing, [](int) {});
  } else {
    Debug::LogError("Missing Text component", this);
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}
