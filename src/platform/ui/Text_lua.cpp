#include "platform/lua/LuaBind.h"
#include "platform/ui/Text.h"

QUOR_LUA_BINDING(EngineUIText) {
  using platform::Text;
  Class<platform::Graphic>("Engine.UI.Graphic")
      .Property("color", &platform::Graphic::color, &platform::Graphic::SetColor)
      .Property("raycastTarget", &platform::Graphic::raycastTarget, &platform::Graphic::SetRaycastTarget)
      .Property("material", &platform::Graphic::material, &platform::Graphic::SetMaterial)
      .Property("materialForRendering", &platform::Graphic::materialForRendering)
      .Method("CrossFadeColor", &platform::Graphic::CrossFadeColor, Defaults(true, true))
      .Method("SetAllDirty", &platform::Graphic::SetAllDirty)
      .Method("SetLayoutDirty", &platform::Graphic::SetLayoutDirty)
      .Method("SetMaterialDirty", &platform::Graphic::SetMaterialDirty)
      .Method("SetVerticesDirty", &platform::Graphic::SetVerticesDirty);
  Class<platform::MaskableGraphic>("Engine.UI.MaskableGraphic")
      .Property("maskable", &platform::MaskableGraphic::maskable, &platform::MaskableGraphic::SetMaskable);
  Class<Text>("Engine.UI.Text")
      .Property("text", &Text::text, &Text::SetText)
      .Property("font", &Text::font, &Text::SetFont)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Property("preferredWidth", &Text::preferredWidth)
      .Property("preferredHeight", &Text::preferredHeight);
}
