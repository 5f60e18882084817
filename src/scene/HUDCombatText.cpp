/*
 * Shows a combat number through whichever text component `textType` selects, with one way to read,
 * write, sort and animate it. The accessors switch on the type and check the component before
 * using it. TweenText builds on them: text() supplies the starting number and SetText receives the
 * animated values, so a running count follows the type selected at that moment.
 */
#include "scene/HUDCombatText.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Renderers.h"
#include "platform/TextMesh.h"
#include "platform/Tween.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/RichMeshSortingOrder.h"
#include "platform/ui/RichMeshText.h"

void HUDCombatText::Describe(platform::TypeBuilder<HUDCombatText>& b) {
  b.Field("textType", &HUDCombatText::textType)
      .Field("textMesh", &HUDCombatText::textMesh)
      .Field("textMeshRenderer", &HUDCombatText::textMeshRenderer)
      .Field("meshText", &HUDCombatText::meshText)
      .Field("richMeshText", &HUDCombatText::richMeshText)
      .Field("richMeshTextRender", &HUDCombatText::richMeshTextRender)
      .Field("fontSize", &HUDCombatText::fontSize);
}

std::string HUDCombatText::text() const {
  switch (textType) {
    case TextMeshType::MeshText: return platform::IsNull(meshText) ? std::string() : meshText->text();
    case TextMeshType::Text3D: return platform::IsNull(textMesh) ? std::string() : textMesh->text();
    case TextMeshType::RichMeshText: return platform::IsNull(richMeshText) ? std::string() : richMeshText->text();
  }
  // Reached only when `textType` holds a number outside the three enumerators.
  return {};
}

// The comparison matters most to the counting tween, whose rounded number often stays the same
// from one update to the next.
void HUDCombatText::SetText(const std::string& value) {
  switch (textType) {
    case TextMeshType::MeshText:
      if (!platform::IsNull(meshText) && meshText->text() != value) meshText->SetText(value);
      break;
    case TextMeshType::Text3D:
      if (!platform::IsNull(textMesh) && textMesh->text() != value) textMesh->SetText(value);
      break;
    case TextMeshType::RichMeshText:
      if (!platform::IsNull(richMeshText) && richMeshText->text() != value) richMeshText->SetText(value);
      break;
  }
}

// What is logged depends on what carries the order. Text3D and RichMeshText keep it on a separate
// component, so a missing text returns silently and only a missing partner is an error; MeshText
// carries the order itself.
void HUDCombatText::SetOrderInLayer(int value) {
  switch (textType) {
    case TextMeshType::Text3D:
      if (platform::IsNull(textMesh)) return;
      if (platform::IsNull(textMeshRenderer)) {
        platform::Debug::LogError("HUDCombatText.SetOrderInLayer: textMeshRenderer is missing", this);
        return;
      }
      textMeshRenderer->SetSortingOrder(value);
      return;
    case TextMeshType::MeshText:
      if (platform::IsNull(meshText)) {
        platform::Debug::LogError("HUDCombatText.SetOrderInLayer: meshText is missing", this);
        return;
      }
      meshText->SetSortingOrder(value);
      return;
    case TextMeshType::RichMeshText:
      if (platform::IsNull(richMeshText)) return;
      if (platform::IsNull(richMeshTextRender)) {
        platform::Debug::LogError("HUDCombatText.SetOrderInLayer: richMeshTextRender is missing", this);
        return;
      }
      richMeshTextRender->order = value;
      return;
  }
}

platform::FloatTween HUDCombatText::TweenText(float endValue, float duration, bool ignoreEngineTimeScale,
                                              platform::Ease easeType) {
  const float start = platform::NumberFormat::ParseFloat(text()).value_or(0.0f);
  // The running value lives outside the label, shared by both lambdas, because the label shows
  // whole numbers and would lose the fraction between updates.
  auto value = std::make_shared<float>(start);
  // Weak, so these lambdas do not extend the component's life; once it is gone the setter still
  // advances the value but writes no text.
  std::weak_ptr<HUDCombatText> self = std::static_pointer_cast<HUDCombatText>(shared_from_this());
  auto tween = platform::Tweens::To<float>(
      [value] { return *value; },
      [value, self](const float& v) {
        *value = v;
        auto me = self.lock();
        if (platform::IsNull(me)) return;
        // Rounds toward minus infinity: counting from 120 to 150, 134.7 shows 134, while -1.5
        // would show -2.
        const double floored = std::floor(static_cast<double>(v));
        me->SetText(platform::NumberFormat::Int(platform::NumberFormat::SaturateToInt64(floored)));
      },
      endValue, duration);
  tween->SetEase(easeType).SetUpdate(ignoreEngineTimeScale);
  tween->SetTarget(std::static_pointer_cast<HUDCombatText>(shared_from_this()));
  return tween;
}
