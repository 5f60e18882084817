#include "core/utils/EngineUtils.h"
#include "platform/lua/LuaBind.h"

namespace {

const platform::Object* ObjectOf(const platform::lua::LuaValue& v) {
  const auto* o = v.If<std::shared_ptr<platform::Object>>();
  return o ? o->get() : nullptr;
}

}  // namespace

QUOR_LUA_BINDING(QuorUtilsEngineUtils) {
  using platform::lua::LuaTable;
  using platform::lua::LuaValue;
  using Quor::Utils::EngineUtils;
  using platform::Camera;
  using platform::GameObject;
  using platform::Transform;
  using platform::Vector3;
  using GO = std::shared_ptr<GameObject>;
  using TR = std::shared_ptr<Transform>;
  using Cam = std::shared_ptr<Camera>;
  Class<EngineUtils>("Quor.Utils.EngineUtils")
      .StaticProperty("CustomDataPath", [] { return EngineUtils::CustomDataPath(); })
      .Static("CollectGarbage", &EngineUtils::CollectGarbage)
      .Static("ResourcesUnloadUnusedAssets", &EngineUtils::ResourcesUnloadUnusedAssets)
      .Static("QuitGame", &EngineUtils::QuitGame)
      .Static("PauseEditor", &EngineUtils::PauseEditor)
      .Static("CleanPlayerData", &EngineUtils::CleanPlayerData)
      .Static("GetPlayerData", &EngineUtils::GetPlayerData, Defaults(std::string_view()))
      .Static("SetPlayerData", &EngineUtils::SetPlayerData)
      .Static("GetCustomData", &EngineUtils::GetCustomData, Defaults(std::string_view()))
      .Static("SetCustomData", &EngineUtils::SetCustomData)
      .Static("AppendAllText", &EngineUtils::AppendAllText)
      .Static("GetLayerBynNames", &EngineUtils::GetLayerBynNames)
      .Static("RaycastLine", &EngineUtils::RaycastLine)
      .Static("PhysicsRaycast", &EngineUtils::PhysicsRaycast)
      .Static("RayCastLayer", static_cast<std::vector<platform::RaycastHit> (*)(platform::Vector3, platform::Vector3, float, int)>(
                                  &EngineUtils::RayCastLayer))
      .Static("RayCastLayer2D", &EngineUtils::RayCastLayer2D)
      .Static("IsPointerOverUIObject", &EngineUtils::IsPointerOverUIObject)
      // The generic helpers take the component type's full or simple name
      // last; an unknown name gives nil and a log line.
      .Static("Get",
              [](const GO& go, std::string_view subnode, std::string_view type) {
                const auto* t = Extension::FindType(type);
                return t ? EngineUtils::Get(go, subnode, *t) : nullptr;
              })
      .Static("Get",
              [](const TR& go, std::string_view subnode, std::string_view type) {
                const auto* t = Extension::FindType(type);
                return t ? EngineUtils::Get(go, subnode, *t) : nullptr;
              })
      .Static("Get",
              [](const std::shared_ptr<platform::Component>& go, std::string_view subnode, std::string_view type) {
                const auto* t = Extension::FindType(type);
                return t ? EngineUtils::Get(go, subnode, *t) : nullptr;
              })
      .Static("Add",
              [](const GO& go, std::string_view type) {
                const auto* t = Extension::FindType(type);
                return t ? EngineUtils::Add(go, *t) : nullptr;
              })
      .Static("Add",
              [](const TR& go, std::string_view type) {
                const auto* t = Extension::FindType(type);
                return t ? EngineUtils::Add(go, *t) : nullptr;
              })
      .Static("TryAddComponent",
              [](const GO& go, std::string_view type) {
                const auto* t = Extension::FindType(type);
                return t ? EngineUtils::TryAddComponent(go, *t) : nullptr;
              })
      .Static("Child", [](const GO& go, std::string_view p) { return EngineUtils::Child(go, p); })
      .Static("Child", [](const TR& go, std::string_view p) { return EngineUtils::Child(go, p); })
      .Static("Peer", [](const GO& go, std::string_view p) { return EngineUtils::Peer(go, p); })
      .Static("Peer", [](const TR& go, std::string_view p) { return EngineUtils::Peer(go, p); })
      .Static("ClearChild", &EngineUtils::ClearChild)
      .Static("SetObjLayer", &EngineUtils::SetObjLayer, Defaults(false))
      .Static("SetObjTag", &EngineUtils::SetObjTag)
      .Static("SetObjName", &EngineUtils::SetObjName, Defaults(false))
      .Static("NormalizeTransform", &EngineUtils::NormalizeTransform)
      .Static("ResetTransform", [](const TR& t, const TR& p, Vector3 pos) { EngineUtils::ResetTransform(t, p, pos); })
      .Static("ResetTransform", [](const TR& t, const TR& p) { EngineUtils::ResetTransform(t, p); })
      .Static("RotateTowardsTrans", &EngineUtils::RotateTowardsTrans)
      // Exact runtime types of any script value.
      .Static("IsSceneObject", [](const LuaValue& v) { return EngineUtils::IsSceneObject(ObjectOf(v)); })
      .Static("IsRectTransform", [](const LuaValue& v) { return EngineUtils::IsRectTransform(ObjectOf(v)); })
      .Static("IsTransform", [](const LuaValue& v) { return EngineUtils::IsTransform(ObjectOf(v)); })
      .Static("IsVector3", [](const Vector3&) { return true; })
      .Static("IsVector3", [](const LuaTable&) { return false; })
      .Static("IsVector3", [](const LuaValue&) { return false; })
      .Static("IsVector2", [](const platform::Vector2&) { return true; })
      .Static("IsVector2", [](const LuaTable&) { return false; })
      .Static("IsVector2", [](const LuaValue&) { return false; })
      .Static("IsVector4", [](const platform::Vector4&) { return true; })
      .Static("IsVector4", [](const LuaTable&) { return false; })
      .Static("IsVector4", [](const LuaValue&) { return false; })
      .Static("IsNull",
              [](const LuaValue& v) { return v.IsNil() || (ObjectOf(v) && EngineUtils::IsNull(ObjectOf(v))); })
      .Static("OpenFile", [](std::string_view name) { EngineUtils::OpenFile(name); })
      .Static("UIPointToScreenPoint", &EngineUtils::UIPointToScreenPoint)
      .Static("ScreenPointToWorldPoint", &EngineUtils::ScreenPointToWorldPoint, Defaults(Cam()))
      .Static("UIPointToWorldPoint", &EngineUtils::UIPointToWorldPoint)
      .Static("UIPointToWorldPoint1", &EngineUtils::UIPointToWorldPoint1);
}
