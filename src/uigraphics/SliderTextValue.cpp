#include "uigraphics/SliderTextValue.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/utils/EngineExtend.h"
#include "core/utils/Extension.h"
#include "locale/Localization.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"

namespace Quor {

void SliderTextValue::Describe(platform::TypeBuilder<SliderTextValue>& b) {
  b.Field("titleObject", &SliderTextValue::titleObject)
      .Field("titleType", &SliderTextValue::titleType)
      .Field("showMax", &SliderTextValue::showMax)
      .Field("localize", &SliderTextValue::localize)
      .Field("maxReplace", &SliderTextValue::maxReplace);
}

std::shared_ptr<platform::Slider> SliderTextValue::Slider() {
  if (platform::IsNull(_slider) && Owner()) _slider = Owner()->GetComponent<platform::Slider>();
  if (platform::IsNull(_slider)) {
    if (!missingLogged_) {
      missingLogged_ = true;
      platform::Debug::LogError("SliderTextValue at " + Extension::ScenePath(*transform()) +
                                    " needs a slider on the same object",
                                this);
    }
    return nullptr;
  }
  return _slider;
}

std::string SliderTextValue::Title(float value) {
  auto slider = Slider();
  const float max = slider ? slider->maxValue() : 0.f;
  std::string text;
  switch (titleType) {
    case ProgressTitleType::Percent: {
      float ratio = value / max;
      if (std::isnan(ratio)) ratio = 0;  // 0 of a maximum of 0
      ratio = std::clamp(ratio, 0.f, 1.f);
      text = std::to_string(static_cast<int>(std::floor(ratio * 100))) + "%";
      break;
    }
    case ProgressTitleType::ValueAndMax:
      text = platform::NumberFormat::RoundHalfEven(value) + "/" + platform::NumberFormat::RoundHalfEven(max);
      break;
    case ProgressTitleType::Value:
      text = platform::NumberFormat::RoundHalfEven(value);
      break;
    case ProgressTitleType::Max:
      text = platform::NumberFormat::RoundHalfEven(max);
      break;
  }
  if (showMax && slider && value == max) {
    if (!localize) return maxReplace;
    // Fetched once for the component's life.
    if (!_localizeText) _localizeText = Oskrel::Locale::Localization::Get(maxReplace).value_or(maxReplace);
    return *_localizeText;
  }
  return text;
}

void SliderTextValue::SetValue() {
  if (auto s = Slider()) SetValue(s->value());
}

void SliderTextValue::SetValue(float value) {
  if (platform::IsNull(titleObject) || !Slider()) return;
  titleObject->SetText(Title(value));
}

void SliderTextValue::OnEnable() {
  auto s = Slider();
  if (!s) return;
  SetValue(s->value());
  if (!subscribed_) {
    std::weak_ptr<SliderTextValue> self = std::static_pointer_cast<SliderTextValue>(shared_from_this());
    listener_ = platform::Delegate<void(float)>([self](float v) {
      if (auto p = self.lock()) p->SetValue(v);
    });
    s->onValueChanged().AddListener(listener_);
    subscribed_ = true;
  }
}

void SliderTextValue::OnDisable() {
  if (!subscribed_) return;
  if (!platform::IsNull(_slider)) _slider->onValueChanged().RemoveListener(listener_);
  subscribed_ = false;
}

void SliderTextValue::OnValidate() {
  if (!platform::IsNull(titleObject)) return;
  const std::string text =
      "\xE3\x80\x90SliderTextValue\xE3\x80\x91variable titleObject is null.\nPath:" + EngineExtend::GetFullPath(transform());
  platform::Debug::LogError(text, Owner());
  throw std::runtime_error(text);
}

}  // namespace Quor
