#pragma once
// Position, rotation and scale of a scene object, and the hierarchy. Local
// values are stored; world values are computed through the parent chain.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

namespace platform {

enum class Space { World, Self };

class Transform : public Component {
  QUOR_OBJECT(platform::Transform, "Engine.Transform", Component)
 public:
  static void Describe(TypeBuilder<Transform>& b);

  // Hierarchy.
  std::shared_ptr<Transform> parent() const;
  Transform* ParentRaw() const { return parent_; }
  // Refused (logged) when `p` is this transform or one of its descendants.
  void SetParent(const std::shared_ptr<Transform>& p, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Null (logged) when out of range; inactive children count.
  std::shared_ptr<Transform> GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Relative path "a/b/c" through children of any activity; null when absent.
  std::shared_ptr<Transform> Find(std::string_view path) const;
  std::shared_ptr<Transform> root() const;
  bool IsChildOf(const Transform& other) const;  // true for itself too
  // "Root/Child/This".
  std::string FullPath() const;
  // This transform, then its descendants depth-first in sibling order.
  std::vector<Transform*> SubtreePreOrder();

  // Local pose.
  Vector3 localPosition() const { return LocalPositionValue(); }
  void SetLocalPosition(Vector3 v) { AssignLocalPosition(v); }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(Vector3 degrees);

  // World pose.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 degrees);
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  // Parent scales multiplied component-wise (exact without rotated
  // non-uniform scale, as in the engine).
  Vector3 lossyScale() const;
  Vector3 forward() const;
  void SetForward(Vector3 v);
  Vector3 up() const;
  void SetUp(Vector3 v);
  Vector3 right() const;
  void SetRight(Vector3 v);

  void Translate(Vector3 v, Space space = Space::Self);
  void Translate(Vector3 v, const Transform& relativeTo);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  // A zero direction leaves the rotation as it is.
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3{0, 1, 0});
  void LookAt(const Transform& target, Vector3 worldUp = Vector3{0, 1, 0});

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;  // exact inverse, scale included
  Vector3 TransformDirection(Vector3 d) const;     // rotation only
  Vector3 InverseTransformDirection(Vector3 d) const;
  Vector3 TransformVector(Vector3 v) const;  // rotation and scale
  Vector3 InverseTransformVector(Vector3 v) const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  virtual Vector3 LocalPositionValue() const { return localPosition_; }
  virtual void AssignLocalPosition(Vector3 v) { localPosition_ = v; }
  Vector3 localPosition_{0};

 private:
  friend class GameObject;
  friend class Runtime;
  friend class SceneManager;
  void Detach();  // from the parent or the scene roots, no hooks
  void LinkUnder(Transform* parent, class Scene* scene);  // as the last child or root, no hooks
  void SetSceneOfSubtree(class Scene* scene);

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
};

}  // namespace platform
