#pragma once
// Colours every character quad of the UI text beside it with the next
// colour key of a gradient, starting from `_index`; in Loop mode the start
// key advances `scrollSpeed` times a second (at most once a frame).

#include <memory>
#include <string>
#include <vector>

#include "platform/Gradient.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Quor {

enum class VerticesColorType { None = 0, Random = 1, Loop = 2 };

class TextRainbow : public platform::BaseMeshEffect {
  QUOR_OBJECT(Quor::TextRainbow, "Quor.TextRainbow", platform::BaseMeshEffect)
 public:
  static void Describe(platform::TypeBuilder<TextRainbow>& b);

  int ColorCount() const { return static_cast<int>(gradient.colorKeys().size()); }
  float ScrollSpeed() const { return scrollSpeed; }
  void SetScrollSpeed(float v) { scrollSpeed = v; }
  bool OpenRainbow() const { return openRainbow; }
  void SetOpenRainbow(bool v);
  VerticesColorType ColorType() const { return colorType; }
  void SetColorType(VerticesColorType v);
  std::string Text() const;
  void SetText(const std::string& value);

  // Test view: the key of the first character and whether colouring is on.
  int index() const { return _index; }
  bool haveRainbow() const { return _haveRainbow; }

  void ModifyMesh(platform::VertexHelper& vh) override;

  std::shared_ptr<platform::Text> target;
  platform::Gradient gradient;
  float scrollSpeed = 3;
  bool openRainbow = false;
  VerticesColorType colorType = VerticesColorType::None;
  bool unScaledTime = false;

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<platform::Text> Label();
  void PickStartKey();
  void TestCondition();
  void MarkDirty();

  int _index = 0;
  float _timeProcess = 0;
  bool _haveRainbow = false;
  std::vector<platform::UIVertex> _vertices;
};

}  // namespace Quor
