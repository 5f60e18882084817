// Physics query results and layer masks for the scripts.
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(EnginePhysics) {
  using platform::LayerMask;
  using platform::RaycastHit;
  Class<RaycastHit>("Engine.RaycastHit")
      .Property("collider", [](const RaycastHit& h) { return h.collider; })
      .Property("transform", [](const RaycastHit& h) { return h.transform(); })
      .Property("gameObject", [](const RaycastHit& h) { return h.gameObject(); })
      .Property("point", [](const RaycastHit& h) { return h.point; })
      .Property("normal", [](const RaycastHit& h) { return h.normal; })
      .Property("distance", [](const RaycastHit& h) { return h.distance; });
  using platform::RaycastHit2D;
  Class<RaycastHit2D>("Engine.RaycastHit2D")
      .Property("collider", [](const RaycastHit2D& h) { return h.collider; })
      .Property("transform", [](const RaycastHit2D& h) { return h.transform(); })
      .Property("gameObject", [](const RaycastHit2D& h) { return h.gameObject(); })
      .Property("point", [](const RaycastHit2D& h) { return h.point; })
      .Property("normal", [](const RaycastHit2D& h) { return h.normal; })
      .Property("distance", [](const RaycastHit2D& h) { return h.distance; })
      .Property("fraction", [](const RaycastHit2D& h) { return h.fraction; });
  Class<LayerMask>("Engine.LayerMask")
      .Static("NameToLayer", &LayerMask::NameToLayer)
      .Static("LayerToName", &LayerMask::LayerToName)
      .Static("GetMask", &LayerMask::GetMask);
}
