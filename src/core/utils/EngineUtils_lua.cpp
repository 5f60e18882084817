#include "core/utils/EngineUtils.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorUtilsEngineUtils) {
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
      .Static("RayCastLayer", &EngineUtils::RayCastLayer)
      .Static("RayCastLayer2D", &EngineUtils::RayCastLayer2D)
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
      .Static("IsSceneObject", [](const std::shared_ptr<platform::Object>& o) { return EngineUtils::IsSceneObject(o.get()); })
      .Static("IsRectTransform", [](const std::shared_ptr<platform::Object>& o) { return EngineUtils::IsRectTransform(o.get()); })
      .Static("IsTransform", [](const std::shared_ptr<platform::Object>& o) { return EngineUtils::IsTransform(o.get()); })
      .Static("IsNull",
              [](const platform::lua::LuaValue& v) {
                const auto* o = v.If<std::shared_ptr<platform::Object>>();
                return v.IsNil() || (o && EngineUtils::IsNull(*o));
              })
      .Static("OpenFile", [](std::string_view name) { EngineUtils::OpenFile(name); })
      .Static("UIPointToScreenPoint", &EngineUtils::UIPointToScreenPoint)
      .Static("ScreenPointToWorldPoint", &EngineUtils::ScreenPointToWorldPoint, Defaults(Cam()))
      .Static("UIPointToWorldPoint", &EngineUtils::UIPointToWorldPoint)
      .Static("UIPointToWorldPoint1", &EngineUtils::UIPointToWorldPoint1);
}
