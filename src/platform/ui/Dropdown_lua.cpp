#include "platform/lua/LuaBind.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

QUOR_LUA_BINDING(EngineUIDropdown) {
  using platform::Dropdown;
  Class<Dropdown>("Engine.UI.Dropdown")
      .Property("value", &Dropdown::value, &Dropdown::SetValue)
      .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)
      .Method("ClearOptions", &Dropdown::ClearOptions)
      .Method("AddOptions",
              [](Dropdown& d, const platform::lua::LuaTable& texts) { d.AddOptions(texts.ToList<std::string>()); })
      // The option texts, in order.
      .Method("GetOptionTexts",
              [](const Dropdown& d) {
                std::vector<std::string> out;
                for (const auto& o : d.options()) out.push_back(o.text);
                return out;
              })
      .Property("captionText", &Dropdown::captionText, &Dropdown::SetCaptionText)
      .Property("captionImage", &Dropdown::captionImage, &Dropdown::SetCaptionImage)
      .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
      .Method("Choose", &Dropdown::Choose);
}
