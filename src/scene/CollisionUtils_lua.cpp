/*
 * Exposes the contact bridge to Lua, where scripts tune its probe and hook its callbacks. The
 * delegates themselves stay unbound, so a script installs one only through its setter, and neither
 * Tick nor `_inscreen` is reachable. The collider and game object headers supply types that the
 * class header only forward-declares.
 */
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/lua/LuaBind.h"
#include "scene/CollisionUtils.h"

QUOR_LUA_BINDING(QuorCollisionUtils) {
  using Quor::CollisionUtils;
  Class<CollisionUtils>("Quor.CollisionUtils")
      .Field("last_raycast_obj", &CollisionUtils::last_raycast_obj)
      .Field("last_trigger_obj", &CollisionUtils::last_trigger_obj)
      .Field("op_raycast", &CollisionUtils::op_raycast)
      .Field("raycast_dir", &CollisionUtils::raycast_dir)
      .Field("distance", &CollisionUtils::distance)
      .Field("mask", &CollisionUtils::mask)
      .Method("SetTriggerEnterCall", &CollisionUtils::SetTriggerEnterCall)
      .Method("SetTriggerExitCall", &CollisionUtils::SetTriggerExitCall)
      .Method("SetTriggerEnter2DCall", &CollisionUtils::SetTriggerEnter2DCall)
      .Method("SetTriggerExit2DCall", &CollisionUtils::SetTriggerExit2DCall)
      .Method("SetWallTrigger", &CollisionUtils::SetWallTrigger)
      .Method("SetTriggerScreenEdgeCall", &CollisionUtils::SetTriggerScreenEdgeCall)
      .Method("OpenRayCast", &CollisionUtils::OpenRayCast)
      .Method("CloseRayCast", &CollisionUtils::CloseRayCast);
}
