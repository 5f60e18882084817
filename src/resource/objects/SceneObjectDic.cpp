#include "resource/objects/SceneObjectDic.h"

#include <stdexcept>

#include "core/utils/EngineUtils.h"
#include "platform/EngineMath.h"
#include "platform/Log.h"
#include "resource/AssetsMgr.h"

namespace Quor {

namespace {
const platform::Vector3 kParked(-99999, -99999, -99999);

void Out(const platform::Vector3& v, float& x, float& y, float& z) {
  x = v.x;
  y = v.y;
  z = v.z;
}
}  // namespace

platform::GameObject& SceneObjectDic::Obj(int id, const char* member) {
  auto it = _dic.find(id);
  if (it == _dic.end())
    throw std::out_of_range("The given key '" + std::to_string(id) + "' was not present in the dictionary.");
  if (!it->second) throw platform::DestroyedObjectError(std::string("object destroyed: GameObject.") + member);
  it->second->CheckAlive(member);
  return *it->second;
}

platform::Transform& SceneObjectDic::Trans(int id, const char* member) { return *Obj(id, member).TransformRaw(); }

int SceneObjectDic::Instantiate(const std::string& path) {
  auto obj = Resource::AssetsMgr::Inst()->Instantiate(path);
  int id = ++_instId;
  auto go = std::dynamic_pointer_cast<platform::GameObject>(obj);
  if (platform::IsNull(go)) {
    platform::Debug::LogError("SceneObjectDic.Instantiate failed: " + path);
    // A copied asset would be left with no owner.
    if (!platform::IsNull(obj)) platform::Destroy(obj);
    return 0;
  }
  go->transform()->SetParent(poolNode, true);
  _dic[id] = go;
  ResetTransform(id);
  return id;
}

int SceneObjectDic::Register(const GameObjectPtr& go) {
  int id = ++_instId;
  _dic[id] = go;
  return id;
}

void SceneObjectDic::Unregister(int id) { _dic.erase(id); }

void SceneObjectDic::Destroy(int id) {
  auto it = _dic.find(id);
  if (it == _dic.end()) return;
  if (!platform::IsNull(it->second)) platform::Destroy(it->second);
  _dic.erase(it);
}

void SceneObjectDic::DestroyAll() {
  for (const auto& [id, go] : _dic)
    if (!platform::IsNull(go)) platform::Destroy(go);
  _dic.clear();
}

void SceneObjectDic::ResetTransform(int id) {
  Obj(id, "transform");
  Utils::EngineUtils::ResetTransform(GetTransform(id), nullptr, kParked);
}

SceneObjectDic::GameObjectPtr SceneObjectDic::GetSceneObject(int id) {
  Obj(id, "gameObject");
  return _dic[id];
}

SceneObjectDic::TransformPtr SceneObjectDic::GetTransform(int id) { return Obj(id, "transform").transform(); }

std::string SceneObjectDic::GetName(int id) { return Obj(id, "name").Name(); }
void SceneObjectDic::SetName(int id, const std::string& name) { Obj(id, "name").SetName(name); }

std::shared_ptr<platform::Component> SceneObjectDic::GetComponent(int id, const std::string& type) {
  return Obj(id, "GetComponent").GetComponent(std::string_view(type));
}
std::shared_ptr<platform::Component> SceneObjectDic::GetComponentInChildren(int id, const std::string& type) {
  return Obj(id, "GetComponentInChildren").GetComponentInChildren(std::string_view(type));
}
std::vector<std::shared_ptr<platform::Component>> SceneObjectDic::GetComponentsInChildren(int id,
                                                                                          const std::string& type) {
  return Obj(id, "GetComponentsInChildren").GetComponentsInChildren(std::string_view(type));
}

SceneObjectDic::TransformPtr SceneObjectDic::Find(int id, const std::string& path) {
  return Trans(id, "Find").Find(path);
}

void SceneObjectDic::SetLayer(int id, int layer, bool haschild) {
  Obj(id, "layer");
  Utils::EngineUtils::SetObjLayer(_dic[id], layer, haschild);
}

bool SceneObjectDic::GetActive(int id) { return Obj(id, "activeSelf").activeSelf(); }
void SceneObjectDic::SetActive(int id, bool active) { Obj(id, "SetActive").SetActive(active); }

void SceneObjectDic::GetPosition(int id, float& x, float& y, float& z) { Out(Trans(id, "position").position(), x, y, z); }
void SceneObjectDic::SetPosition(int id, float x, float y, float z) { Trans(id, "position").SetPosition({x, y, z}); }
void SceneObjectDic::GetLocalPosition(int id, float& x, float& y, float& z) {
  Out(Trans(id, "localPosition").localPosition(), x, y, z);
}
void SceneObjectDic::SetLocalPosition(int id, float x, float y, float z) {
  Trans(id, "localPosition").SetLocalPosition({x, y, z});
}
void SceneObjectDic::Translate(int id, float x, float y, float z) {
  Trans(id, "Translate").Translate({x, y, z}, platform::Space::World);
}
void SceneObjectDic::TranslateLocal(int id, float x, float y, float z) {
  Trans(id, "Translate").Translate({x, y, z}, platform::Space::Self);
}
void SceneObjectDic::GetScale(int id, float& x, float& y, float& z) { Out(Trans(id, "localScale").localScale(), x, y, z); }
void SceneObjectDic::SetScale(int id, float x, float y, float z) { Trans(id, "localScale").SetLocalScale({x, y, z}); }
void SceneObjectDic::GetForward(int id, float& x, float& y, float& z) { Out(Trans(id, "forward").forward(), x, y, z); }
void SceneObjectDic::SetForward(int id, float x, float y, float z) { Trans(id, "forward").SetForward({x, y, z}); }
void SceneObjectDic::GetEulerAngle(int id, float& x, float& y, float& z) {
  Out(Trans(id, "eulerAngles").eulerAngles(), x, y, z);
}
void SceneObjectDic::SetEulerAngle(int id, float x, float y, float z) {
  Trans(id, "eulerAngles").SetEulerAngles({x, y, z});
}
void SceneObjectDic::GetLocalEulerAngle(int id, float& x, float& y, float& z) {
  Out(Trans(id, "localEulerAngles").localEulerAngles(), x, y, z);
}
void SceneObjectDic::SetLocalEulerAngle(int id, float x, float y, float z) {
  Trans(id, "localEulerAngles").SetLocalEulerAngles({x, y, z});
}
void SceneObjectDic::GetRotation(int id, float& x, float& y, float& z, float& w) {
  auto q = Trans(id, "rotation").rotation();
  x = q.x, y = q.y, z = q.z, w = q.w;
}
void SceneObjectDic::SetRotation(int id, float x, float y, float z, float w) {
  Trans(id, "rotation").SetRotation(platform::Quaternion(w, x, y, z));
}
void SceneObjectDic::GetLocalRotation(int id, float& x, float& y, float& z, float& w) {
  auto q = Trans(id, "localRotation").localRotation();
  x = q.x, y = q.y, z = q.z, w = q.w;
}
void SceneObjectDic::SetLocalRotation(int id, float x, float y, float z, float w) {
  Trans(id, "localRotation").SetLocalRotation(platform::Quaternion(w, x, y, z));
}

void SceneObjectDic::SetParentsByID(int id, int parentId) {
  auto parent = GetTransform(parentId);
  Trans(id, "SetParent").SetParent(parent, true);
}
void SceneObjectDic::SetParents(int id, const TransformPtr& parents) { Trans(id, "SetParent").SetParent(parents, true); }
void SceneObjectDic::SetParentsBack(int id) { Trans(id, "SetParent").SetParent(poolNode, true); }

void SceneObjectDic::LookAt(int id, float x, float y, float z) { Trans(id, "LookAt").LookAt(platform::Vector3(x, y, z)); }

float SceneObjectDic::RotateTowards(int id, float x, float y, float z, float speed) {
  Obj(id, "rotation");
  return Utils::EngineUtils::RotateTowardsTrans(GetTransform(id), x, y, z, speed);
}

void SceneObjectDic::TransformPoint(int id, float x, float y, float z, float& ox, float& oy, float& oz) {
  Out(Trans(id, "TransformPoint").TransformPoint({x, y, z}), ox, oy, oz);
}
void SceneObjectDic::InverseTransformPoint(int id, float x, float y, float z, float& ox, float& oy, float& oz) {
  Out(Trans(id, "InverseTransformPoint").InverseTransformPoint({x, y, z}), ox, oy, oz);
}

}  // namespace Quor
