#pragma once
// An actor template's parts, and its edit-mode looks: while `canEdit` is on,
// `gray` tints the renderers of `_renderers` dark and `merge` makes them
// flash ("_Strength" swinging on unscaled time). The property blocks are
// prepared on the first such change in edit mode and kept.
//
// Script-resized `_renderers`: the loops cover only the indices present in
// both `_renderers` and the prepared arrays; null or destroyed renderers
// are skipped (indices stay aligned). Each is logged once.

#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/TweenShortcuts.h"
#include "scene/HangPoint.h"

namespace platform {
class Animator;
class Collider;
class GameObject;
class Material;
class MaterialPropertyBlock;
class Renderer;
class Rigidbody;
class Transform;
}  // namespace platform
namespace Quor {
class CollisionUtils;
}
class MoveAgent;

class HangPointActor : public HangPoint {
  QUOR_OBJECT(HangPointActor, "HangPointActor", HangPoint)
 public:
  static void Describe(platform::TypeBuilder<HangPointActor>& b);

  std::shared_ptr<platform::Rigidbody> rigid;
  std::shared_ptr<platform::Collider> rigid_collider;
  std::shared_ptr<platform::Collider> body_collider;
  std::shared_ptr<Quor::CollisionUtils> collision_util;
  std::shared_ptr<platform::Animator> anim;
  std::shared_ptr<MoveAgent> move_agent;
  std::vector<std::shared_ptr<platform::Renderer>> mesh_renderer;
  std::vector<std::shared_ptr<platform::Transform>> hit_point;
  std::vector<std::shared_ptr<platform::Transform>> shoot_point;
  std::shared_ptr<platform::Transform> hud_point;
  std::shared_ptr<platform::GameObject> shield;
  std::shared_ptr<platform::Transform> bone_1st;
  std::shared_ptr<platform::Transform> bone_2nd;
  std::shared_ptr<platform::Transform> bone_3rd;
  std::shared_ptr<platform::Material> flash_mat;
  std::shared_ptr<platform::Material> ice_mat;
  std::shared_ptr<platform::Material> transparent_mat;
  std::shared_ptr<platform::GameObject> shadow;
  bool _canEdit = false;
  std::vector<std::shared_ptr<platform::Renderer>> _renderers;
  platform::Color darkColor{0.2f, 0.2f, 0.2f, 1};
  bool _gray = false;
  bool _merge = false;
  std::vector<platform::Color> _defColor;
  std::vector<std::shared_ptr<platform::MaterialPropertyBlock>> _materialPropertyBlock;
  std::vector<float> _strengths;
  std::vector<platform::FloatTween> _flashTweens;

  bool canEdit() const { return _canEdit; }
  // Leaving edit mode completes and drops the flashes and restores
  // "_Strength" (the tint stays); ChangeEditMode runs on every set.
  void SetCanEdit(bool value);
  bool gray() const { return _gray; }
  void SetGray(bool value);
  bool merge() const { return _merge; }
  void SetMerge(bool value);
  virtual void ChangeEditMode() {}

 protected:
  void OnDestroy() override;

 private:
  void Init();
  void UndoMerge();
  // How many renderers the loops may touch; logs a size mismatch once.
  size_t Covered();
  // The renderer at i, or null (logged once) when it is null or destroyed.
  std::shared_ptr<platform::Renderer> RendererAt(size_t i);
  bool mismatchLogged_ = false;
  bool nullLogged_ = false;
};
