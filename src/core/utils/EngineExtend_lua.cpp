/*
 * Exposes the EngineExtend helpers to the scripts as one Lua class of static functions and fields.
 * Most entries pass the C++ function straight through. The three that need a component type take
 * its name instead, resolve it with Extension::FindType and call the TypeInfo form of the helper,
 * so an unknown name ends in this binding and never reaches EngineExtend.
 */
#include "core/utils/EngineExtend.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(EngineExtend) {
  using platform::GameObject;
  using platform::RectTransform;
  using platform::Transform;
  using GO = std::shared_ptr<GameObject>;
  using TR = std::shared_ptr<Transform>;
  using RT = std::shared_ptr<RectTransform>;
  // ScaleOne, SetScale and SetParentAndScale are registered twice under one name, once per
  // argument type. Each goes through a lambda with explicit parameters because the plain address
  // of an overloaded function would be ambiguous.
  Class<EngineExtend>("EngineExtend")
      .StaticField("textBlue", &EngineExtend::textBlue)
      .StaticField("textGold", &EngineExtend::textGold)
      .Static("RemoveAllComponent", &EngineExtend::RemoveAllComponent)
      // Scripts name a type by its full or simple name.
      .Static("SafeAddComponent",
              [](const GO& go, std::string_view type) {
                const auto* t = Extension::FindType(type);
                // An unknown type name gives the script null; the test must stay ahead of the
                // dereference of t.
                return t ? EngineExtend::SafeAddComponent(go, *t) : nullptr;
              })
      .Static("SafeCopyComponent",
              [](const GO& target, const GO& source, std::string_view type) {
                const auto* t = Extension::FindType(type);
                // Only an unknown name yields null here; a known type that source lacks still
                // raises from SafeCopyComponent.
                return t ? EngineExtend::SafeCopyComponent(target, source, *t) : nullptr;
              })
      .Static("GetComponentsInDirectChildren",
              [](const GO& go, std::string_view type, bool includeInactive) {
                const auto* t = Extension::FindType(type);
                // An unknown name gives an empty list rather than null, so a script can loop over
                // the result untested. Defaults(false) repeats the C++ default for
                // includeInactive, which a lambda's signature does not carry.
                return t ? EngineExtend::GetComponentsInDirectChildren(go, *t, includeInactive)
                         : std::vector<std::shared_ptr<platform::Component>>{};
              },
              Defaults(false))
      .Static("SetParentAndScale", [](const TR& t, const TR& p) { EngineExtend::SetParentAndScale(t, p); })
      .Static("SetParentAndScale", [](const GO& o, const TR& p) { EngineExtend::SetParentAndScale(o, p); })
      .Static("ScaleOne", [](const GO& go) { EngineExtend::ScaleOne(go); })
      .Static("ScaleOne", [](const RT& rt) { EngineExtend::ScaleOne(rt); })
      .Static("SetScale", [](const GO& go, float x, float y, float z) { EngineExtend::SetScale(go, x, y, z); })
      .Static("SetScale", [](const RT& rt, float x, float y, float z) { EngineExtend::SetScale(rt, x, y, z); })
      .Static("SetAnchoredPosition", &EngineExtend::SetAnchoredPosition)
      .Static("SetAnchoredPositionTR", &EngineExtend::SetAnchoredPositionTR)
      .Static("SetPivot", &EngineExtend::SetPivot)
      .Static("GetSizeDelta", &EngineExtend::GetSizeDelta)
      .Static("SetSizeDelta", &EngineExtend::SetSizeDelta)
      .Static("SetPos", &EngineExtend::SetPos)
      .Static("GetFullPath", &EngineExtend::GetFullPath)
      .Static("SetClearFlags", &EngineExtend::SetClearFlags)
      .Static("GetParentCanvas", &EngineExtend::GetParentCanvas)
      .Static("GetEventCamera", &EngineExtend::GetEventCamera)
      .Static("GetModelAnimator", &EngineExtend::GetModelAnimator)
      .Static("ResetAllStateTime", &EngineExtend::ResetAllStateTime)
      .Static("SetOverrideClip", &EngineExtend::SetOverrideClip)
      .Static("TryPlayAnim", &EngineExtend::TryPlayAnim)
      .Static("InvokeRealTime", &EngineExtend::InvokeRealTime);
}
