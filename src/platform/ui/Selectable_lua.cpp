#include "platform/lua/LuaBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

// The controls' state, and their user actions for scripted tests.
QUOR_LUA_BINDING(EngineUISelectable) {
  using namespace platform;
  Class<Selectable>("Engine.UI.Selectable")
      .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Method("IsInteractable", &Selectable::IsInteractable)
      .Method("Select", &Selectable::Select);
  Class<Button>("Engine.UI.Button").Method("Press", &Button::Press);
  Class<Toggle>("Engine.UI.Toggle")
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
      .Method("Press", &Toggle::Press);
  Class<Slider>("Engine.UI.Slider")
      .Property("value", &Slider::value, &Slider::SetValue)
      .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
      .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue)
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Method("DragTo", &Slider::DragTo);
}
