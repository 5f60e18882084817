#include "core/utils/EngineExtend.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(EngineExtend) {
  using platform::GameObject;
  using platform::RectTransform;
  using platform::Transform;
  using GO = std::shared_ptr<GameObject>;
  using TR = std::shared_ptr<Transform>;
  using RT = std::shared_ptr<RectTransform>;
  using Components = std::vector<std::shared_ptr<platform::Component>>;
  // Scripts name a type by its full or simple name; the same helpers serve
  // the static calls and the methods of the engine types.
  auto removeComponent = [](const GO& go, std::string_view type) {
    if (const auto* t = Extension::FindType(type)) EngineExtend::RemoveComponent(go, *t);
  };
  auto safeAdd = [](const GO& go, std::string_view type) {
    const auto* t = Extension::FindType(type);
    return t ? EngineExtend::SafeAddComponent(go, *t) : nullptr;
  };
  auto safeCopy = [](const GO& target, const GO& source, std::string_view type) {
    const auto* t = Extension::FindType(type);
    return t ? EngineExtend::SafeCopyComponent(target, source, *t) : nullptr;
  };
  auto directChildren = [](const GO& go, std::string_view type, bool includeInactive) {
    const auto* t = Extension::FindType(type);
    return t ? EngineExtend::GetComponentsInDirectChildren(go, *t, includeInactive) : Components{};
  };
  Class<EngineExtend>("EngineExtend")
      .StaticField("textBlue", &EngineExtend::textBlue)
      .StaticField("textGold", &EngineExtend::textGold)
      .Static("RemoveAllComponent", &EngineExtend::RemoveAllComponent)
      .Static("RemoveComponent", removeComponent)
      .Static("SafeAddComponent", safeAdd)
      .Static("SafeCopyComponent", safeCopy)
      .Static("GetComponentsInDirectChildren", directChildren, Defaults(false))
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

  // The class carries the export mark, so its helpers are also methods of
  // the engine types they extend: go:SetScale(1, 1, 1), t:GetFullPath().
  Class<GameObject>("Engine.GameObject")
      .Method("RemoveAllComponent", [](const GO& go) { EngineExtend::RemoveAllComponent(go); })
      .Method("RemoveComponent", removeComponent)
      .Method("SafeAddComponent", safeAdd)
      .Method("SafeCopyComponent", safeCopy)
      .Method("GetComponentsInDirectChildren", directChildren, Defaults(false))
      .Method("SetParentAndScale", [](const GO& o, const TR& p) { EngineExtend::SetParentAndScale(o, p); })
      .Method("ScaleOne", [](const GO& go) { EngineExtend::ScaleOne(go); })
      .Method("SetScale", [](const GO& go, float x, float y, float z) { EngineExtend::SetScale(go, x, y, z); })
      .Method("GetSizeDelta", [](const GO& go) { return EngineExtend::GetSizeDelta(go); })
      .Method("SetSizeDelta", [](const GO& go, float x, float y) { EngineExtend::SetSizeDelta(go, x, y); })
      .Method("GetModelAnimator", [](const GO& go) { return EngineExtend::GetModelAnimator(go); });
  Class<Transform>("Engine.Transform")
      .Method("SetParentAndScale", [](const TR& t, const TR& p) { EngineExtend::SetParentAndScale(t, p); })
      .Method("SetAnchoredPositionTR",
              [](const TR& t, float x, float y) { EngineExtend::SetAnchoredPositionTR(t, x, y); })
      .Method("SetPivot", [](const TR& t, float x, float y) { EngineExtend::SetPivot(t, x, y); })
      .Method("GetFullPath", [](const TR& t) { return EngineExtend::GetFullPath(t); })
      .Method("SetPos", [](const TR& t, float x, float y, float z) { EngineExtend::SetPos(t, x, y, z); });
  Class<RectTransform>("Engine.RectTransform")
      .Method("ScaleOne", [](const RT& rt) { EngineExtend::ScaleOne(rt); })
      .Method("SetScale", [](const RT& rt, float x, float y, float z) { EngineExtend::SetScale(rt, x, y, z); })
      .Method("SetAnchoredPosition",
              [](const RT& rt, float x, float y) { EngineExtend::SetAnchoredPosition(rt, x, y); })
      .Method("GetParentCanvas", [](const RT& rt) { return EngineExtend::GetParentCanvas(rt); });
  Class<platform::Canvas>("Engine.Canvas")
      .Method("GetEventCamera",
              [](const std::shared_ptr<platform::Canvas>& c) { return EngineExtend::GetEventCamera(c); });
  Class<platform::Camera>("Engine.Camera")
      .Method("SetClearFlags", [](const std::shared_ptr<platform::Camera>& c, platform::CameraClearFlags f) {
        EngineExtend::SetClearFlags(c, f);
      });
  Class<platform::Animation>("Engine.Animation")
      .Method("ResetAllStateTime",
              [](const std::shared_ptr<platform::Animation>& a) { EngineExtend::ResetAllStateTime(a); });
  Class<platform::AnimatorOverrideController>("Engine.AnimatorOverrideController")
      .Method("SetOverrideClip", [](const std::shared_ptr<platform::AnimatorOverrideController>& c,
                                    const std::string& clipName, const std::shared_ptr<platform::AnimationClip>& clip) {
        EngineExtend::SetOverrideClip(c, clipName, clip);
      });
  Class<platform::NamedAnimationPlayer>("Engine.NamedAnimationPlayer")
      .Method("TryPlayAnim", [](const std::shared_ptr<platform::NamedAnimationPlayer>& p, const std::string& name,
                                std::function<void()> endAction) {
        return EngineExtend::TryPlayAnim(p, name, std::move(endAction));
      });
  Class<platform::MonoBehaviour>("Engine.MonoBehaviour")
      .Method("InvokeRealTime", [](const std::shared_ptr<platform::MonoBehaviour>& m, const std::string& methodName,
                                   float time) { return EngineExtend::InvokeRealTime(m, methodName, time); });
}
