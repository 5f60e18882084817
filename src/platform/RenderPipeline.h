#pragma once
// The render pipeline's state the host touches: per-camera data with the
// overlay camera stack (cameras drawn over this one's image, in order) and
// the global runtime debug-panel flag.

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace platform {

class Camera;

enum class CameraRenderType { Base = 0, Overlay = 1 };

class CameraPipelineData : public Component {
  QUOR_OBJECT(platform::CameraPipelineData, "Engine.Rendering.CameraPipelineData", Component)
 public:
  static void Describe(TypeBuilder<CameraPipelineData>& b);

  CameraRenderType renderType = CameraRenderType::Base;
  // Overlay cameras; a list, so the same camera may be added twice.
  std::vector<std::shared_ptr<Camera>> cameraStack;

  // The data of a camera, added to its object when missing; null for a
  // null camera.
  static std::shared_ptr<CameraPipelineData> Of(const std::shared_ptr<Camera>& camera);
};

class RenderPipeline {
 public:
  static bool debugPanelEnabled() { return debugPanel_; }
  static void SetDebugPanelEnabled(bool on) { debugPanel_ = on; }

 private:
  static inline bool debugPanel_ = false;
};

}  // namespace platform
