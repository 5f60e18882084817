#pragma once
// Integer handles for the scene objects the scripts manage, with one call
// per transform or object property so that a script passes numbers, not
// engine objects. Handles start at 1 and are never reused; 0 is never given.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace Quor {

class SceneObjectDic {
 public:
  using GameObjectPtr = std::shared_ptr<platform::GameObject>;
  using TransformPtr = std::shared_ptr<platform::Transform>;

  // The last handle given; 0 at start.
  static inline int _instId = 0;
  static inline std::unordered_map<int, GameObjectPtr> _dic;
  static inline TransformPtr poolNode;

  static void SetPoolNode(TransformPtr node) { poolNode = std::move(node); }
  static TransformPtr PoolNode() { return poolNode; }

  // Loads and clones the asset, parks the clone under the pool node out of
  // view. 0 when no scene object came of it (a handle is used up anyway).
  static int Instantiate(const std::string& path);
  static int Register(const GameObjectPtr& go);
  static void Unregister(int id);
  // Deferred to the end of the frame, as the engine destroys.
  static void Destroy(int id);
  static void DestroyAll();
  static void ResetTransform(int id);

  // Unknown handles throw std::out_of_range naming the key; a destroyed
  // object throws platform::DestroyedObjectError.
  static GameObjectPtr GetSceneObject(int id);
  static TransformPtr GetTransform(int id);
  static std::string GetName(int id);
  static void SetName(int id, const std::string& name);
  // Types by full or simple name.
  static std::shared_ptr<platform::Component> GetComponent(int id, const std::string& type);
  static std::shared_ptr<platform::Component> GetComponentInChildren(int id, const std::string& type);
  static std::vector<std::shared_ptr<platform::Component>> GetComponentsInChildren(int id, const std::string& type);
  static TransformPtr Find(int id, const std::string& path);
  static void SetLayer(int id, int layer, bool haschild);
  static bool GetActive(int id);
  static void SetActive(int id, bool active);

  static void GetPosition(int id, float& x, float& y, float& z);
  static void SetPosition(int id, float x, float y, float z);
  static void GetLocalPosition(int id, float& x, float& y, float& z);
  static void SetLocalPosition(int id, float x, float y, float z);
  static void Translate(int id, float x, float y, float z);
  static void TranslateLocal(int id, float x, float y, float z);
  static void GetScale(int id, float& x, float& y, float& z);
  static void SetScale(int id, float x, float y, float z);
  static void GetForward(int id, float& x, float& y, float& z);
  static void SetForward(int id, float x, float y, float z);
  static void GetEulerAngle(int id, float& x, float& y, float& z);
  static void SetEulerAngle(int id, float x, float y, float z);
  static void GetLocalEulerAngle(int id, float& x, float& y, float& z);
  static void SetLocalEulerAngle(int id, float x, float y, float z);
  static void GetRotation(int id, float& x, float& y, float& z, float& w);
  static void SetRotation(int id, float x, float y, float z, float w);
  static void GetLocalRotation(int id, float& x, float& y, float& z, float& w);
  static void SetLocalRotation(int id, float x, float y, float z, float w);

  // Reparenting keeps the world position.
  static void SetParentsByID(int id, int parentId);
  static void SetParents(int id, const TransformPtr& parents);
  static void SetParentsBack(int id);
  static void LookAt(int id, float x, float y, float z);
  // Turns toward the world point by at most `speed` degrees; the angle left.
  static float RotateTowards(int id, float x, float y, float z, float speed);
  static void TransformPoint(int id, float x, float y, float z, float& ox, float& oy, float& oz);
  static void InverseTransformPoint(int id, float x, float y, float z, float& ox, float& oy, float& oz);

 private:
  // The live object of a handle.
  static platform::GameObject& Obj(int id, const char* member);
  static platform::Transform& Trans(int id, const char* member);
};

}  // namespace Quor
