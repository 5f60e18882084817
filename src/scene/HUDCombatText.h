#pragma once
// A floating combat number shown on one of three text components, chosen by
// `textType`; the others are never touched. Text is written only when it
// changes. TweenText counts the shown number up (or down) in whole numbers.

#include <memory>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Ease.h"
#include "platform/MonoBehaviour.h"
#include "platform/TweenShortcuts.h"

namespace platform {
class MeshRenderer;
class MeshText;
class RichMeshSortingOrder;
class RichMeshText;
class TextMesh;
}  // namespace platform

class HUDCombatText : public platform::MonoBehaviour {
  QUOR_OBJECT(HUDCombatText, "HUDCombatText", platform::MonoBehaviour)
 public:
  enum class TextMeshType { MeshText = 0, Text3D = 1, RichMeshText = 2 };
  static void Describe(platform::TypeBuilder<HUDCombatText>& b);

  TextMeshType textType = TextMeshType::MeshText;
  std::shared_ptr<platform::TextMesh> textMesh;
  std::shared_ptr<platform::MeshRenderer> textMeshRenderer;
  std::shared_ptr<platform::MeshText> meshText;
  std::shared_ptr<platform::RichMeshText> richMeshText;
  std::shared_ptr<platform::RichMeshSortingOrder> richMeshTextRender;
  float fontSize = 1;

  bool isMeshText() const { return textType == TextMeshType::MeshText; }
  bool isText3D() const { return textType == TextMeshType::Text3D; }
  bool isRichMeshText() const { return textType == TextMeshType::RichMeshText; }

  // The selected component's text; empty when it is missing.
  std::string text() const;
  void SetText(const std::string& value);
  // A missing component that would be written is logged, nothing else.
  void SetOrderInLayer(int value);
  // From the shown number (parsed in the current culture, 0 when it does
  // not parse) to endValue; each update shows the value rounded down.
  platform::FloatTween TweenText(float endValue, float duration = 0.3f, bool ignoreEngineTimeScale = true,
                                 platform::Ease easeType = platform::Ease::Linear);
};
