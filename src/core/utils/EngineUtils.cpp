/*
 * Forwards engine chores to the platform layer through static functions that keep no state of
 * their own. Custom data goes from key to file path in one helper, and the writers make the folder
 * only once the path is accepted. The GameObject forms of Get, Child and Peer unwrap to the
 * Transform forms, which do the search, while Add goes the other way. Null handling differs by
 * overload: some return null or do nothing, others throw Quor::NullReferenceError.
 */
#include "core/utils/EngineUtils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "core/utils/DeviceUtils.h"
#include "core/utils/Errors.h"
#include "platform/Application.h"
#include "platform/EngineMath.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/ManagedHeap.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/ui/EventSystem.h"

namespace Quor::Utils {

namespace fs = std::filesystem;
namespace Files = platform::Files;

namespace {

// Logs after work returns, so an exception from work leaves no log line. The cast cuts to whole
// milliseconds: 2.9 ms logs as "CollectGarbage! use 2 ms".
template <class F>
void Timed(const char* what, F&& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start)
                .count();
  platform::Debug::Log(std::string(what) + "! use " + std::to_string(ms) + " ms");
}

// The custom-data file of key, or nullopt (logged) when the key would leave
// the folder.
std::optional<fs::path> CustomDataFile(std::string_view key) {
  const std::string& persistent = platform::Application::persistentDataPath();
  // Joining an empty folder with "CustomData" would give a relative path, and files would land
  // below the working directory.
  if (persistent.empty()) {
    platform::Debug::LogError("EngineUtils: no persistent data folder for custom data");
    return std::nullopt;
  }
  return platform::JoinUnderRoot(EngineUtils::CustomDataPath(), key);
}

// Only the folder itself is made; a missing subfolder of a key is the file
// write's error.
bool EnsureCustomDataFolder() { return Files::CreateDirectories(EngineUtils::CustomDataPath()); }

}  // namespace

std::string EngineUtils::CustomDataPath() {
  return (fs::path(platform::Application::persistentDataPath()) / "CustomData").string();
}

void EngineUtils::CollectGarbage() {
  Timed("CollectGarbage", [] { platform::ManagedHeap::Collect(); });
}

void EngineUtils::ResourcesUnloadUnusedAssets() {
  Timed("ResourcesUnloadUnusedAssets", [] { platform::Resources::UnloadUnusedAssets(); });
}

void EngineUtils::QuitGame() { platform::Application::Quit(); }

void EngineUtils::PauseEditor() {
  if (DeviceUtils::IsEditor()) platform::Application::PauseEditor();
}

void EngineUtils::CleanPlayerData() { platform::PlayerPrefs::DeleteAll(); }

std::string EngineUtils::GetPlayerData(std::string_view key, std::string_view defaultValue) {
  return platform::PlayerPrefs::GetString(key, defaultValue);
}

void EngineUtils::SetPlayerData(std::string_view key, std::string_view value) {
  platform::PlayerPrefs::SetString(key, value);
}

// A refused key, an absent file and a failed read all end in defaultValue, and the caller cannot
// tell them apart. A file of zero bytes that was read gives an empty vector, not the default.
std::vector<std::uint8_t> EngineUtils::GetCustomData(std::string_view key,
                                                     std::string_view defaultValue) {
  if (auto file = CustomDataFile(key); file && Files::FileExists(*file))
    if (auto bytes = Files::ReadAllBytes(*file)) return std::move(*bytes);
  return std::vector<std::uint8_t>(defaultValue.begin(), defaultValue.end());
}

bool EngineUtils::SetCustomData(std::string_view key,
                                const std::optional<std::vector<std::uint8_t>>& value) {
  // Null and empty differ: nullopt leaves an existing file as it is, while an empty vector
  // replaces its contents with zero bytes.
  if (!value) return false;
  auto file = CustomDataFile(key);
  // The order matters: the folder is created only for an accepted key, so a refused one leaves no
  // empty folder behind.
  if (!file || !EnsureCustomDataFolder()) return false;
  return Files::WriteAllBytes(*file, *value);
}

bool EngineUtils::AppendAllText(std::string_view key, const std::optional<std::string>& value) {
  if (!value) return false;
  auto file = CustomDataFile(key);
  if (!file || !EnsureCustomDataFolder()) return false;
  // The line feed goes in front: starting from an empty file, appending "a" and then "b" gives
  // "\na\nb", with a blank first line and no line feed at the end.
  return Files::AppendAllText(*file, "\n" + *value);
}

bool EngineUtils::IsPointerOverUIObject(platform::Vector2 pos) {
  auto events = platform::EventSystem::current();
  if (!events) throw Quor::NullReferenceError("IsPointerOverUIObject: there is no current event system");
  return !events->RaycastAll(pos).empty();
}

platform::RaycastHit EngineUtils::RaycastLine(platform::Vector3 worldPosition,
                                             platform::Vector3 direction) {
  return PhysicsRaycast(platform::Ray{worldPosition, direction});
}

platform::RaycastHit EngineUtils::PhysicsRaycast(const platform::Ray& ray) {
  platform::RaycastHit hit;
  platform::Physics::Raycast(ray, hit);
  return hit;
}

std::vector<platform::RaycastHit> EngineUtils::RayCastLayer(platform::Vector3 start_pos,
                                                            platform::Vector3 direction,
                                                            float distance, int layer_mask) {
  return platform::Physics::RaycastAll(start_pos, direction, distance, layer_mask);
}

int EngineUtils::RayCastLayer(platform::Vector3 start_pos, platform::Vector3 direction, float distance,
                              int layer_mask, std::vector<platform::RaycastHit>& results) {
  return platform::Physics::RaycastAll(start_pos, direction, distance, layer_mask, results);
}

std::vector<platform::RaycastHit2D> EngineUtils::RayCastLayer2D(platform::Vector2 start_pos,
                                                                platform::Vector2 direction,
                                                                float distance, int layer_mask) {
  return platform::Physics2D::RaycastAll(start_pos, direction, distance, layer_mask);
}

int EngineUtils::GetLayerBynNames(const std::vector<std::string>& layerNames) {
  return platform::LayerMask::GetMask(layerNames);
}

// Backs both the template and the run-time Get for a Component. It never returns null, so its
// callers dereference the result at once.
std::shared_ptr<platform::Transform> EngineUtils::RequiredChild(
    const std::shared_ptr<platform::Component>& go, std::string_view subnode) {
  if (platform::IsNull(go)) throw Quor::NullReferenceError("EngineUtils.Get: the component is null");
  auto child = go->transform()->Find(subnode);
  if (!child)
    throw Quor::NullReferenceError("EngineUtils.Get: no child \"" + std::string(subnode) +
                                   "\" below " + go->transform()->FullPath());
  return child;
}

std::shared_ptr<platform::Component> EngineUtils::Get(const std::shared_ptr<platform::GameObject>& go,
                                                     std::string_view subnode, const platform::TypeInfo& type) {
  return platform::IsNull(go) ? nullptr : Get(go->transform(), subnode, type);
}

std::shared_ptr<platform::Component> EngineUtils::Get(const std::shared_ptr<platform::Transform>& go,
                                                     std::string_view subnode, const platform::TypeInfo& type) {
  if (platform::IsNull(go)) return nullptr;
  auto child = go->Find(subnode);
  return child ? child->gameObject()->GetComponent(type) : nullptr;
}

// The static type of the pointer picks this strict form: a transform held as a Component pointer
// throws for a missing child, while one held as a Transform pointer gives null.
std::shared_ptr<platform::Component> EngineUtils::Get(const std::shared_ptr<platform::Component>& go,
                                                     std::string_view subnode, const platform::TypeInfo& type) {
  return RequiredChild(go, subnode)->gameObject()->GetComponent(type);
}

std::shared_ptr<platform::Component> EngineUtils::Add(const std::shared_ptr<platform::GameObject>& go,
                                                     const platform::TypeInfo& type) {
  if (platform::IsNull(go)) return nullptr;
  // Checked before anything is destroyed: the add below must not fail.
  const auto* entry = platform::ComponentRegistry::Instance().Find(type);
  // IsA also catches subtypes of Transform, so a RectTransform is refused too. An entry without a
  // create function cannot be built.
  if (!entry || !entry->create || type.IsA(platform::Transform::StaticType())) {
    platform::Debug::LogError("EngineUtils.Add: cannot add a component of type " + std::string(type.fullName),
                              go.get());
    return nullptr;
  }
  auto components = go->Components();
  // IsA matches derived types: with B derived from A, adding A destroys an existing B as well. Old
  // and new components share the object until the frame ends.
  for (const auto& c : components)
    if (c->GetType().IsA(type)) platform::Destroy(c);
  return go->AddComponent(*entry);
}

std::shared_ptr<platform::Component> EngineUtils::Add(const std::shared_ptr<platform::Transform>& go,
                                                     const platform::TypeInfo& type) {
  return platform::IsNull(go) ? nullptr : Add(go->gameObject(), type);
}

std::shared_ptr<platform::GameObject> EngineUtils::Child(
    const std::shared_ptr<platform::GameObject>& go, std::string_view subnode) {
  return platform::IsNull(go) ? nullptr : Child(go->transform(), subnode);
}

std::shared_ptr<platform::GameObject> EngineUtils::Child(
    const std::shared_ptr<platform::Transform>& go, std::string_view subnode) {
  if (platform::IsNull(go)) return nullptr;
  auto child = go->Find(subnode);
  return child ? child->gameObject() : nullptr;
}

std::shared_ptr<platform::GameObject> EngineUtils::Peer(
    const std::shared_ptr<platform::GameObject>& go, std::string_view subnode) {
  // A null go is passed on as a null transform, so it throws like an object without a parent,
  // where Child would return null.
  return Peer(platform::IsNull(go) ? nullptr : go->transform(), subnode);
}

std::shared_ptr<platform::GameObject> EngineUtils::Peer(
    const std::shared_ptr<platform::Transform>& go, std::string_view subnode) {
  auto parent = platform::IsNull(go) ? nullptr : go->parent();
  if (!parent) throw Quor::NullReferenceError("EngineUtils.Peer: the object has no parent");
  return Child(parent, subnode);
}

void EngineUtils::ClearChild(const std::shared_ptr<platform::Transform>& go) {
  if (platform::IsNull(go)) return;
  // Going down keeps the index right even if a destroyed child left the list at once: of three
  // children, removing 2 moves neither 1 nor 0.
  for (int i = go->childCount() - 1; i >= 0; --i)
    if (auto child = go->GetChild(i)) platform::Destroy(child->gameObject());
}

namespace {

// The object and, when asked, every descendant, inactive ones included.
template <class F>
void ForTree(const std::shared_ptr<platform::GameObject>& obj, bool withChildren, F&& f) {
  if (platform::IsNull(obj)) return;
  f(*obj);
  if (!withChildren) return;
  // The stack holds bare pointers that own nothing, so f must not destroy or move objects in the
  // tree. The last child comes first: a root with children A and B, and C below A, is visited as
  // root, B, A, C.
  std::vector<const platform::Transform*> stack(obj->TransformRaw()->Children().begin(),
                                                obj->TransformRaw()->Children().end());
  while (!stack.empty()) {
    const platform::Transform* t = stack.back();
    stack.pop_back();
    f(*t->Owner());
    stack.insert(stack.end(), t->Children().begin(), t->Children().end());
  }
}

// 0 when within about 0.08 degrees; the clamp keeps acos in range.
float AngleBetween(const platform::Quaternion& a, const platform::Quaternion& b) {
  // q and -q are the same rotation, so the sign is dropped; otherwise the angle could exceed 180
  // degrees. Both inputs must be unit quaternions.
  float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  // A dot product of 0.7071 is a half angle of 45 degrees and so gives 90. At the cutoff the half
  // angle is about 0.08 degrees and the full one about 0.16; smaller angles read as exactly 0.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * platform::EngineMath::Rad2Deg;
}

}  // namespace

void EngineUtils::SetObjLayer(const std::shared_ptr<platform::GameObject>& obj, int layer,
                              bool haschild) {
  ForTree(obj, haschild, [layer](platform::GameObject& go) { go.SetLayer(layer); });
}

void EngineUtils::SetObjTag(const std::shared_ptr<platform::GameObject>& obj, const std::string& tag) {
  ForTree(obj, true, [&tag](platform::GameObject& go) { go.SetTag(tag); });
}

void EngineUtils::SetObjName(const std::shared_ptr<platform::GameObject>& obj,
                             const std::string& name, bool haschild) {
  ForTree(obj, haschild, [&name](platform::GameObject& go) { go.SetName(name); });
}

void EngineUtils::NormalizeTransform(const std::shared_ptr<platform::Transform>& t) {
  if (platform::IsNull(t)) throw Quor::NullReferenceError("NormalizeTransform: null transform");
  t->SetLocalScale(platform::Vector3(1));
  t->SetLocalPosition(platform::Vector3(0));
  // This sets the world rotation, unlike the two local values above: below a parent turned by 90
  // degrees, the local rotation becomes the opposite turn, not identity.
  t->SetEulerAngles(platform::Vector3(0));
}

void EngineUtils::ResetTransform(const std::shared_ptr<platform::Transform>& trans,
                                 const std::shared_ptr<platform::Transform>& parents,
                                 platform::Vector3 localpos) {
  if (platform::IsNull(trans)) throw Quor::NullReferenceError("ResetTransform: null transform");
  // Parenting comes first because the local values below are relative to the parent. A null
  // parents keeps the present parent and does not detach trans.
  if (parents) trans->SetParent(parents);
  trans->SetLocalPosition(localpos);
  trans->SetLocalRotation(platform::Quaternion(1, 0, 0, 0));
  trans->SetLocalScale(platform::Vector3(1));
}

float EngineUtils::RotateTowardsTrans(const std::shared_ptr<platform::Transform>& trans, float x,
                                      float y, float z, float speed) {
  if (platform::IsNull(trans)) throw Quor::NullReferenceError("RotateTowardsTrans: null transform");
  const platform::Quaternion current = trans->rotation();
  const platform::Quaternion target =
      platform::EngineMath::LookRotation(platform::Vector3(x, y, z) - trans->position());
  const float angle = AngleBetween(current, target);
  // speed is degrees for this one call, not per second. With 90 degrees to go, speed 30 gives a
  // factor of 1/3 and leaves 60, while speed 120 is capped at 1 and lands on the target. Testing
  // for 0 first avoids a division by zero. A negative speed is not capped and turns away.
  const platform::Quaternion next =
      angle == 0 ? target
                 : platform::EngineMath::SlerpUnclamped(current, target, std::min(1.0f, speed / angle));
  trans->SetRotation(next);
  return AngleBetween(next, target);
}

bool EngineUtils::IsSceneObject(const platform::Object* o) {
  // Compares the addresses of the type records, so an object of a derived type gives false, and so
  // does null.
  return o && &o->GetType() == &platform::GameObject::StaticType();
}

bool EngineUtils::IsRectTransform(const platform::Object* o) {
  return o && &o->GetType() == &platform::RectTransform::StaticType();
}

bool EngineUtils::IsTransform(const platform::Object* o) {
  return o && o->GetType().IsA(platform::Transform::StaticType());
}

platform::Vector2 EngineUtils::UIPointToScreenPoint(platform::Vector3 worldPoint,
                                                    const std::shared_ptr<platform::Camera>& uiCamera) {
  if (!uiCamera) return {worldPoint.x, worldPoint.y};
  // Null and destroyed are told apart here: null stands for an overlay canvas and is valid, while
  // a destroyed camera is an error.
  if (uiCamera->IsDestroyed())
    throw Quor::NullReferenceError("UIPointToScreenPoint: the camera is destroyed");
  platform::Vector3 s = uiCamera->WorldToScreenPoint(worldPoint);
  return {s.x, s.y};
}

platform::Vector3 EngineUtils::ScreenPointToWorldPoint(platform::Vector2 screenPoint,
                                                       const std::shared_ptr<platform::Camera>& uiCamera) {
  auto camera = platform::IsNull(uiCamera) ? platform::Camera::main() : uiCamera;
  if (!camera) throw Quor::NullReferenceError("ScreenPointToWorldPoint: no camera and no main camera");
  return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
}

platform::Vector3 EngineUtils::UIPointToWorldPoint(platform::Vector3 worldPoint,
                                                   const std::shared_ptr<platform::Camera>& uiCamera) {
  // The inner call runs first, so a destroyed uiCamera throws there and never reaches the fallback
  // to the main camera. The depth of worldPoint is dropped on the way, so the result need not
  // equal the input.
  return ScreenPointToWorldPoint(UIPointToScreenPoint(worldPoint, uiCamera), uiCamera);
}

platform::Vector3 EngineUtils::UIPointToWorldPoint1(platform::Vector3 worldPoint,
                                                    const std::shared_ptr<platform::Camera>& uiCamera) {
  // The explicit nullptr selects the main camera, even when uiCamera is given for the first step.
  return ScreenPointToWorldPoint(UIPointToScreenPoint(worldPoint, uiCamera), nullptr);
}

void EngineUtils::OpenFile(std::string_view) {
  throw Quor::NotSupportedError("EngineUtils.OpenFile: no Windows shell on this platform");
}

}  // namespace Quor::Utils
