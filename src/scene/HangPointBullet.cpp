/*
 * Registers the four part references of a bullet under the same member names that the Lua binding
 * in HangPoint_lua.cpp uses.
 */
#include "scene/HangPointBullet.h"

#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "scene/CollisionUtils.h"
#include "scene/MoveAgent.h"

void HangPointBullet::Describe(platform::TypeBuilder<HangPointBullet>& b) {
  b.Field("rigid", &HangPointBullet::rigid)
      .Field("body_collider", &HangPointBullet::body_collider)
      .Field("collision_util", &HangPointBullet::collision_util)
      .Field("move_agent", &HangPointBullet::move_agent);
}
