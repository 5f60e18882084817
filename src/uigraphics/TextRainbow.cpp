#include "uigraphics/TextRainbow.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace Quor {

void TextRainbow::Describe(platform::TypeBuilder<TextRainbow>& b) {
  b.Field("target", &TextRainbow::target)
      .Field("gradient", &TextRainbow::gradient)
      .Field("scrollSpeed", &TextRainbow::scrollSpeed)
      .Field("openRainbow", &TextRainbow::openRainbow)
      .Field("colorType", &TextRainbow::colorType)
      .Field("unScaledTime", &TextRainbow::unScaledTime);
}

void TextRainbow::Awake() {
  _index = 0;
  Label();
}

std::shared_ptr<platform::Text> TextRainbow::Label() {
  if (platform::IsNull(target) && Owner()) target = Owner()->GetComponent<platform::Text>();
  return platform::IsNull(target) ? nullptr : target;
}

void TextRainbow::MarkDirty() {
  if (auto t = Label()) t->SetVerticesDirty();
}

void TextRainbow::PickStartKey() {
  // Without colour keys there is nothing to pick from.
  _index = colorType == VerticesColorType::Random && ColorCount() > 0 ? platform::Random::Range(0, ColorCount()) : 0;
}

void TextRainbow::TestCondition() {
  auto t = Label();
  _haveRainbow = openRainbow && t && !t->text().empty();
}

void TextRainbow::SetOpenRainbow(bool v) {
  if (v == openRainbow) return;
  openRainbow = v;
  PickStartKey();
  TestCondition();
  MarkDirty();
}

void TextRainbow::SetColorType(VerticesColorType v) {
  if (v == colorType) return;
  colorType = v;
  PickStartKey();
  if (_haveRainbow) MarkDirty();
}

std::string TextRainbow::Text() const {
  return platform::IsNull(target) ? std::string() : target->text();
}

void TextRainbow::SetText(const std::string& value) {
  auto t = Label();
  if (value.empty()) {
    _haveRainbow = false;
    if (t) t->SetText("");
    return;
  }
  _haveRainbow = openRainbow;
  if (t) t->SetText(value);
}

void TextRainbow::ModifyMesh(platform::VertexHelper& vh) {
  if (!_haveRainbow || !IsActive() || vh.currentIndexCount() == 0) return;
  const int keys = ColorCount();
  if (keys == 0) return;  // nothing to colour with: the label keeps its colours
  auto label = Label();
  const platform::Color own = label ? label->color() : platform::Color{1, 1, 1, 1};
  const auto& ck = gradient.colorKeys();
  const int n = vh.currentVertCount();
  _vertices.resize(static_cast<size_t>(n));
  for (int v = 0; v < n; ++v) {
    platform::UIVertex& vert = _vertices[static_cast<size_t>(v)];
    vh.PopulateUIVertex(vert, v);
    platform::Color c = own;
    if (openRainbow) {
      int k = _index + v / 4;
      if (k >= keys) k %= keys;
      c = gradient.Evaluate(ck[static_cast<size_t>(k)].time);
    }
    vert.color = platform::ToColor32(c);
    vh.SetUIVertex(vert, v);
  }
}

void TextRainbow::Update() {
  if (!openRainbow || !_haveRainbow || colorType != VerticesColorType::Loop) return;
  const int keys = ColorCount();
  if (keys == 0) return;
  const float dt = unScaledTime ? platform::Time::unscaledDeltaTime() : platform::Time::deltaTime();
  _timeProcess += dt * scrollSpeed;
  if (_timeProcess >= 1) {
    _timeProcess -= 1;
    ++_index;
    MarkDirty();
    if (_index >= keys) _index = 0;
  }
}

}  // namespace Quor
