// The orienting components: LookAtCamera and RotationFollow are bound for
// the scripts; the two adjusters are only named in templates.
#include "platform/Camera.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"
#include "scene/CollisionAdjust.h"
#include "scene/CollisionUpAdjust.h"
#include "scene/LookAtCamera.h"
#include "scene/RotationFollow.h"

QUOR_COMPONENT_TYPE(CollisionAdjust);
QUOR_COMPONENT_TYPE(CollisionUpAdjust);

QUOR_LUA_BINDING(LookAtCamera) {
  Class<LookAtCamera>("LookAtCamera")
      .Field("update", &LookAtCamera::update)
      .Field("cam", &LookAtCamera::cam)
      .Method("UpdateDir", &LookAtCamera::UpdateDir);
  Class<RotationFollow>("RotationFollow")
      .Field("follow", &RotationFollow::follow)
      .Method("SetFollow", &RotationFollow::SetFollow);
}
