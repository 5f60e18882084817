#include "platform/RenderPipeline.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"

namespace platform {

namespace {
[[maybe_unused]] const bool kRegistered = (ComponentRegistry::Instance().Register<CameraPipelineData>(), true);
}

void CameraPipelineData::Describe(TypeBuilder<CameraPipelineData>& b) {
  b.Field("renderType", &CameraPipelineData::renderType).Field("cameraStack", &CameraPipelineData::cameraStack);
}

std::shared_ptr<CameraPipelineData> CameraPipelineData::Of(const std::shared_ptr<Camera>& camera) {
  if (IsNull(camera)) return nullptr;
  auto go = camera->gameObject();
  return go ? go->GetOrAddComponent<CameraPipelineData>() : nullptr;
}

}  // namespace platform
