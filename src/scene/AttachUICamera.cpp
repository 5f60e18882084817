#include "scene/AttachUICamera.h"

#include "core/startup/Main.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RenderPipeline.h"

using namespace platform;

AttachUICamera::~AttachUICamera() = default;

void AttachUICamera::Describe(TypeBuilder<AttachUICamera>& b) {
  b.Field("enableRuntimeUI", &AttachUICamera::enableRuntimeUI);
}

void AttachUICamera::Awake() { StartCoroutine(Attach(std::static_pointer_cast<AttachUICamera>(shared_from_this()))); }

Routine AttachUICamera::Attach(std::weak_ptr<AttachUICamera> self) {
  {
    auto s = self.lock();
    if (!s) co_return;
    // Only a start-up object that exists: making one would start a second host.
    auto main = Quor::Main::Existing();
    auto camera = s->GetComponent<Camera>();
    if (IsNull(camera)) {
      Debug::LogError("AttachUICamera: no camera on the object", s.get());
    } else if (!main || IsNull(main->ui_cam)) {
      Debug::LogWarning(main ? "AttachUICamera: Quor.Main has no ui_cam, nothing stacked"
                             : "AttachUICamera: no Quor.Main, nothing stacked",
                        s.get());
    } else {
      CameraPipelineData::Of(camera)->cameraStack.push_back(main->ui_cam);
    }
    RenderPipeline::SetDebugPanelEnabled(s->enableRuntimeUI);
  }
  co_yield nullptr;
}
