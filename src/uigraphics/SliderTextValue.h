#pragma once
// Writes the slider's value on its object into a label: percent of the
// maximum, value/max, value or max, with a replacement (optionally
// localised) text at the maximum. Follows the slider while enabled.

#include <memory>
#include <optional>
#include <string>

#include "platform/MonoBehaviour.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Quor {

class SliderTextValue : public platform::MonoBehaviour {
  QUOR_OBJECT(Quor::SliderTextValue, "Quor.SliderTextValue", platform::MonoBehaviour)
 public:
  enum class ProgressTitleType { Percent = 0, ValueAndMax = 1, Value = 2, Max = 3 };
  static void Describe(platform::TypeBuilder<SliderTextValue>& b);

  std::shared_ptr<platform::Text> titleObject;
  ProgressTitleType titleType = ProgressTitleType::ValueAndMax;
  bool showMax = true;
  bool localize = false;
  std::string maxReplace = "max";

  void SetValue();
  void SetValue(float value);
  // The label text for a value (what SetValue writes).
  std::string Title(float value);
  // The authoring check: logs and throws when titleObject is missing.
  void OnValidate();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<platform::Slider> Slider();

  std::shared_ptr<platform::Slider> _slider;
  std::optional<std::string> _localizeText;
  platform::Delegate<void(float)> listener_;
  bool subscribed_ = false;
  bool missingLogged_ = false;
};

}  // namespace Quor
