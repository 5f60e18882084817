#include "scene/RotationFollow.h"

#include "platform/Transform.h"

void RotationFollow::Describe(platform::TypeBuilder<RotationFollow>& b) { b.Field("follow", &RotationFollow::follow); }

void RotationFollow::Update() {
  if (platform::IsNull(follow)) return;
  transform()->SetForward(follow->forward());
}
