#pragma once
// Engine chores for the host and the scripts: heap and asset sweeps with
// timing logs, stored player settings, custom data files under the
// persistent folder, scene-object helpers, exact type tests.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/utils/Extension.h"
#include "platform/GameObject.h"
#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"

namespace Quor::Utils {

class EngineUtils {
 public:
  // <persistent data folder>/CustomData, from the current device profile.
  static std::string CustomDataPath();

  static void CollectGarbage();
  static void ResourcesUnloadUnusedAssets();
  static void QuitGame();
  static void PauseEditor();

  static void CleanPlayerData();
  static std::string GetPlayerData(std::string_view key, std::string_view defaultValue = "");
  static void SetPlayerData(std::string_view key, std::string_view value);

  // Keys are file names under CustomDataPath: an empty, absolute or climbing
  // key is refused with a log line (read as missing, nothing written).
  // The whole file, or the UTF-8 bytes of defaultValue when there is none.
  static std::vector<std::uint8_t> GetCustomData(std::string_view key,
                                                 std::string_view defaultValue = "");
  // Replaces the file with exactly value; nothing for a null value. False
  // when refused or not written.
  static bool SetCustomData(std::string_view key,
                            const std::optional<std::vector<std::uint8_t>>& value);
  // Appends a line feed and then value; nothing for a null value.
  static bool AppendAllText(std::string_view key, const std::optional<std::string>& value);

  // The nearest physics hit along the ray, without distance limit, on the
  // default layers; an empty record (null collider) for a miss.
  static platform::RaycastHit RaycastLine(platform::Vector3 worldPosition, platform::Vector3 direction);
  static platform::RaycastHit PhysicsRaycast(const platform::Ray& ray);
  // Every hit within distance on the layers of the mask, in the physics
  // world's order (not sorted by distance).
  static std::vector<platform::RaycastHit> RayCastLayer(platform::Vector3 start_pos,
                                                        platform::Vector3 direction, float distance,
                                                        int layer_mask);
  // The same into a buffer the caller keeps (its storage is reused, so a
  // per-frame probe allocates nothing); the number of hits.
  static int RayCastLayer(platform::Vector3 start_pos, platform::Vector3 direction, float distance,
                          int layer_mask, std::vector<platform::RaycastHit>& results);
  // Every 2D hit within distance on the layers of the mask, nearest first.
  static std::vector<platform::RaycastHit2D> RayCastLayer2D(platform::Vector2 start_pos,
                                                            platform::Vector2 direction,
                                                            float distance, int layer_mask);
  // True when a UI raycast of the current event system at the screen point
  // hits at least one element; no event system raises Quor::NullReferenceError.
  static bool IsPointerOverUIObject(platform::Vector2 pos);
  // The layer mask of the named layers.
  static int GetLayerBynNames(const std::vector<std::string>& layerNames);

  // The component of type T on the child at subnode ("a/b"); null when go is
  // null or destroyed or there is no such child.
  template <class T>
  static std::shared_ptr<T> Get(const std::shared_ptr<platform::GameObject>& go,
                                std::string_view subnode) {
    return platform::IsNull(go) ? nullptr : Get<T>(go->transform(), subnode);
  }
  template <class T>
  static std::shared_ptr<T> Get(const std::shared_ptr<platform::Transform>& go,
                                std::string_view subnode) {
    if (platform::IsNull(go)) return nullptr;
    auto child = go->Find(subnode);
    return child ? child->GetComponent<T>() : nullptr;
  }
  // Without null tests: a missing child raises Quor::NullReferenceError.
  template <class T>
  static std::shared_ptr<T> Get(const std::shared_ptr<platform::Component>& go,
                                std::string_view subnode) {
    return RequiredChild(go, subnode)->template GetComponent<T>();
  }

  // Destroys every T on go (effective at the end of the frame) and adds a
  // new one; null for a null or destroyed object.
  template <class T>
  static std::shared_ptr<T> Add(const std::shared_ptr<platform::GameObject>& go) {
    if (platform::IsNull(go)) return nullptr;
    for (auto& c : go->GetComponents<T>()) platform::Destroy(c);
    return go->AddComponent<T>();
  }
  template <class T>
  static std::shared_ptr<T> Add(const std::shared_ptr<platform::Transform>& go) {
    return platform::IsNull(go) ? nullptr : Add<T>(go->gameObject());
  }
  template <class T>
  static std::shared_ptr<T> TryAddComponent(const std::shared_ptr<platform::GameObject>& go) {
    return Extension::RequireComponent<T>(go);
  }

  // The same with the component type handed over at run time (a type a
  // script names). Add of a transform, abstract or unregistered type is
  // refused with a log line and destroys nothing.
  static std::shared_ptr<platform::Component> Get(const std::shared_ptr<platform::GameObject>& go,
                                                  std::string_view subnode, const platform::TypeInfo& type);
  static std::shared_ptr<platform::Component> Get(const std::shared_ptr<platform::Transform>& go,
                                                  std::string_view subnode, const platform::TypeInfo& type);
  static std::shared_ptr<platform::Component> Get(const std::shared_ptr<platform::Component>& go,
                                                  std::string_view subnode, const platform::TypeInfo& type);
  static std::shared_ptr<platform::Component> Add(const std::shared_ptr<platform::GameObject>& go,
                                                  const platform::TypeInfo& type);
  static std::shared_ptr<platform::Component> Add(const std::shared_ptr<platform::Transform>& go,
                                                  const platform::TypeInfo& type);
  static std::shared_ptr<platform::Component> TryAddComponent(const std::shared_ptr<platform::GameObject>& go,
                                                              const platform::TypeInfo& type) {
    return Extension::RequireComponent(go, type);
  }

  // The object of the child at subnode, or null.
  static std::shared_ptr<platform::GameObject> Child(const std::shared_ptr<platform::GameObject>& go,
                                                     std::string_view subnode);
  static std::shared_ptr<platform::GameObject> Child(const std::shared_ptr<platform::Transform>& go,
                                                     std::string_view subnode);
  // The object at subnode below go's parent, or null; an object without a
  // parent raises Quor::NullReferenceError.
  static std::shared_ptr<platform::GameObject> Peer(const std::shared_ptr<platform::GameObject>& go,
                                                    std::string_view subnode);
  static std::shared_ptr<platform::GameObject> Peer(const std::shared_ptr<platform::Transform>& go,
                                                    std::string_view subnode);
  // Destroys every child's object, last child first; nothing for null.
  static void ClearChild(const std::shared_ptr<platform::Transform>& go);

  // Nothing for null or destroyed objects. Descendants (inactive ones too)
  // follow for the layer and the name only when asked, always for the tag.
  static void SetObjLayer(const std::shared_ptr<platform::GameObject>& obj, int layer,
                          bool haschild = false);
  static void SetObjTag(const std::shared_ptr<platform::GameObject>& obj, const std::string& tag);
  static void SetObjName(const std::shared_ptr<platform::GameObject>& obj, const std::string& name,
                         bool haschild = false);

  // Local scale one, local position zero, world rotation zero.
  static void NormalizeTransform(const std::shared_ptr<platform::Transform>& t);
  // Parents it under `parents` when given, then local position localpos,
  // identity local rotation and local scale one.
  static void ResetTransform(const std::shared_ptr<platform::Transform>& trans,
                             const std::shared_ptr<platform::Transform>& parents,
                             platform::Vector3 localpos = platform::Vector3(0));
  // Turns trans toward the world point (x, y, z) by at most speed degrees;
  // returns the angle left.
  static float RotateTowardsTrans(const std::shared_ptr<platform::Transform>& trans, float x,
                                  float y, float z, float speed);

  // Exact runtime types (no subtypes), except IsTransform.
  static bool IsSceneObject(const platform::Object* o);
  static bool IsRectTransform(const platform::Object* o);
  static bool IsTransform(const platform::Object* o);
  template <class T>
  static bool IsVector3(const T&) {
    return std::is_same_v<T, platform::Vector3>;
  }
  template <class T>
  static bool IsVector2(const T&) {
    return std::is_same_v<T, platform::Vector2>;
  }
  template <class T>
  static bool IsVector4(const T&) {
    return std::is_same_v<T, platform::Vector4>;
  }
  static bool IsNull(const platform::Object* o) { return platform::IsNull(o); }
  template <class T>
  static bool IsNull(const std::shared_ptr<T>& o) {
    return platform::IsNull(o);
  }

  // The screen point at which uiCamera shows worldPoint; with no camera (an
  // overlay canvas) the point's own x and y.
  static platform::Vector2 UIPointToScreenPoint(platform::Vector3 worldPoint,
                                                const std::shared_ptr<platform::Camera>& uiCamera);
  // The world point of (x, y, depth 0) seen by uiCamera, or by the main
  // camera when uiCamera is null or destroyed (Quor::NullReferenceError when
  // there is none either).
  static platform::Vector3 ScreenPointToWorldPoint(
      platform::Vector2 screenPoint, const std::shared_ptr<platform::Camera>& uiCamera = nullptr);
  static platform::Vector3 UIPointToWorldPoint(platform::Vector3 worldPoint,
                                               const std::shared_ptr<platform::Camera>& uiCamera);
  // The same, but the second conversion uses the main camera.
  static platform::Vector3 UIPointToWorldPoint1(platform::Vector3 worldPoint,
                                                const std::shared_ptr<platform::Camera>& uiCamera);

  // Opens a file in a text editor through the Windows shell; there is none
  // here, so it raises Quor::NotSupportedError and the name goes nowhere.
  [[noreturn]] static void OpenFile(std::string_view fileName);

 private:
  static std::shared_ptr<platform::Transform> RequiredChild(
      const std::shared_ptr<platform::Component>& go, std::string_view subnode);
};

}  // namespace Quor::Utils
