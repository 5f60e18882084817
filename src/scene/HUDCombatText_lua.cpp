/*
 * Registers both the combat text and the life bar with Lua, along with the enum and the threshold
 * record they use. The three type tests are properties with a getter only, while `text` reads and
 * writes through the same null-checked, change-only path as C++ callers. Default arguments are
 * restated here, since a member function pointer does not carry those declared in the headers.
 */
#include "platform/Renderers.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/RichMeshSortingOrder.h"
#include "platform/ui/RichMeshText.h"
#include "scene/HUDCombatText.h"
#include "scene/HUDLifebar.h"

QUOR_LUA_BINDING(HUDCombatText) {
  using T = HUDCombatText::TextMeshType;
  Enum<T>("HUDCombatText.TextMeshType")
      .Value("MeshText", T::MeshText)
      .Value("Text3D", T::Text3D)
      .Value("RichMeshText", T::RichMeshText);
  // Keep the TweenText defaults equal to the header's: a script that passes only 150 then gets 0.3
  // seconds, time scale ignored, linear.
  Class<HUDCombatText>("HUDCombatText")
      .Field("textType", &HUDCombatText::textType)
      .Field("textMesh", &HUDCombatText::textMesh)
      .Field("textMeshRenderer", &HUDCombatText::textMeshRenderer)
      .Field("meshText", &HUDCombatText::meshText)
      .Field("richMeshText", &HUDCombatText::richMeshText)
      .Field("richMeshTextRender", &HUDCombatText::richMeshTextRender)
      .Field("fontSize", &HUDCombatText::fontSize)
      .Property("isMeshText", &HUDCombatText::isMeshText)
      .Property("isText3D", &HUDCombatText::isText3D)
      .Property("isRichMeshText", &HUDCombatText::isRichMeshText)
      .Property("text", &HUDCombatText::text, &HUDCombatText::SetText)
      .Method("SetOrderInLayer", &HUDCombatText::SetOrderInLayer)
      .Method("TweenText", &HUDCombatText::TweenText, Defaults(0.3f, true, platform::Ease::Linear));

  // Scripts build a threshold from a number and a colour; with neither given it is 0 and fully
  // transparent black.
  Value<HUDLifebar::StructData>("HUDLifebar.StructData")
      .Factory([](float v, platform::Color c) { return HUDLifebar::StructData{v, c}; },
               Defaults(0.0f, platform::Color{0, 0, 0, 0}))
      .Field("Value", &HUDLifebar::StructData::Value)
      .Field("Color", &HUDLifebar::StructData::Color);
  Class<HUDLifebar>("HUDLifebar")
      .Field("hp", &HUDLifebar::hp)
      .Field("shield", &HUDLifebar::shield)
      .Field("scaleDef", &HUDLifebar::scaleDef)
      .Field("posOffset", &HUDLifebar::posOffset)
      .Field("colorValue", &HUDLifebar::colorValue)
      .Method("SetParent", &HUDLifebar::SetParent, Defaults(true))
      .Method("OnHealthChanged", &HUDLifebar::OnHealthChanged)
      .Method("OnShieldChanged", &HUDLifebar::OnShieldChanged);
}
