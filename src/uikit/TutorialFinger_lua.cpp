#include "platform/Camera.h"
#include "platform/RectTransform.h"
#include "platform/lua/LuaBind.h"
#include "uikit/TutorialFinger.h"

QUOR_LUA_BINDING(OskrelTutorialFinger) {
  using Oskrel::TutorialFinger;
  Class<TutorialFinger>("Oskrel.TutorialFinger")
      .Field("Finger", &TutorialFinger::Finger)
      .Field("OnClick", &TutorialFinger::OnClick)
      .Method("SetTarget", static_cast<void (TutorialFinger::*)(const std::string&)>(&TutorialFinger::SetTarget))
      .Method("SetTarget", static_cast<void (TutorialFinger::*)(const std::shared_ptr<platform::RectTransform>&)>(
                               &TutorialFinger::SetTarget))
      .Method("RemoveTarget", &TutorialFinger::RemoveTarget)
      .Method("IsRaycastLocationValid", [](const TutorialFinger& f, platform::Vector2 p, const std::shared_ptr<platform::Camera>& cam) {
        return f.IsRaycastLocationValid(p, cam.get());
      });
}
