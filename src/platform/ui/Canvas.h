#pragma once
// The root of a UI tree. Graphics find their nearest canvas above them;
// pointer raycasts order hits by canvas sorting order, then drawing order.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class Camera;
class Transform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
  QUOR_OBJECT(platform::Canvas, "Engine.Canvas", Behaviour)
 public:
  static void Describe(TypeBuilder<Canvas>& b);

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m) { renderMode_ = m; }
  // Null in overlay mode, whatever was assigned.
  std::shared_ptr<Camera> worldCamera() const;
  void SetWorldCamera(std::shared_ptr<Camera> c) { worldCamera_ = std::move(c); }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v) { overrideSorting_ = v; }
  // A nested canvas without its own sorting uses its root's order.
  int sortingOrder() const;
  void SetSortingOrder(int v) { sortingOrder_ = v; }
  int sortingLayerID() const { return sortingLayerID_; }
  void SetSortingLayerID(int v) { sortingLayerID_ = v; }
  unsigned additionalShaderChannels() const { return channels_; }
  void SetAdditionalShaderChannels(unsigned v) { channels_ = v; }

  bool isRootCanvas() const;
  std::shared_ptr<Canvas> rootCanvas() const;
  Matrix4x4 localToWorldMatrix() const;

  // Screen point of a world point as this canvas shows it (overlay: the
  // world point itself).
  Vector2 WorldToScreen(Vector3 world) const;

  // Rebuilds the meshes graphics marked dirty, for every canvas now; the
  // frame's canvas phase does it for each enabled canvas.
  static void ForceUpdateCanvases();
  void RebuildDirty();
  int RebuildPasses() const { return passes_; }

  // Nearest enabled canvas on the object or its parents.
  static std::shared_ptr<Canvas> Of(const Transform* t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  std::shared_ptr<Camera> worldCamera_;
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
  int sortingLayerID_ = 0;
  unsigned channels_ = 0;
  int passes_ = 0;
  int hook_ = 0;
};

}  // namespace platform
