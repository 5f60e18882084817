#include "uigraphics/TextSpacing.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

using namespace platform;

namespace {
std::vector<UIVertex>& Scratch() {
  thread_local std::vector<UIVertex> stream;
  return stream;
}
}  // namespace

void TextSpacing::Awake() { text = GetComponent<Text>(); }

void TextSpacing::Describe(TypeBuilder<TextSpacing>& b) { b.Field("Spacing", &TextSpacing::Spacing); }

TextSpacing::HorizontalAligmentType TextSpacing::AlignmentOf(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return HorizontalAligmentType::Left;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return HorizontalAligmentType::Center;
    default:
      return HorizontalAligmentType::Right;
  }
}

std::vector<std::pair<int, int>> TextSpacing::LineTable(const std::string& stored) {
  // Characters per piece between line feeds (code points), empty pieces kept.
  std::vector<int> lengths{0};
  for (unsigned char c : stored) {
    if (c == '\n') lengths.push_back(0);
    else if ((c & 0xC0) != 0x80) ++lengths.back();
  }
  std::vector<std::pair<int, int>> out;
  const size_t n = lengths.size();
  int prevEnd = -1;
  for (size_t k = 0; k < n; ++k) {
    int start = prevEnd + 1;
    int end = (k + 1 < n || n == 1) ? prevEnd + 6 * lengths[k] + 6 : prevEnd + 6 * lengths[k];
    out.emplace_back(start, end);
    prevEnd = end;
  }
  return out;
}

void TextSpacing::ModifyMesh(VertexHelper& vh) {
  if (!IsActive() || vh.currentVertCount() == 0) return;
  if (IsNull(text)) {
    Debug::LogError("Missing Text component", this);
    return;
  }
  auto& stream = Scratch();
  vh.GetUIVertexStream(stream);
  Space(stream, text->text(), AlignmentOf(text->alignment()), Spacing, [&](int j) {
    // The mesh changes only through its quads: slots 3 and 5 repeat
    // vertices 2 and 0.
    int slot = j % 6, quad = 4 * (j / 6);
    if (slot <= 2) vh.SetUIVertex(stream[static_cast<size_t>(j)], quad + slot);
    else if (slot == 4) vh.SetUIVertex(stream[static_cast<size_t>(j)], quad + 3);
  });
}
