// Physics query results and layer masks for the scripts.
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody.h"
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
      .Property("distance", [](const RaycastHit& h) { return h.distance; })
      .Property("rigidbody", [](const RaycastHit& h) { return h.rigidbody(); });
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

  using platform::Collider;
  Class<Collider>("Engine.Collider")
      .Property("enabled", &Collider::enabled, &Collider::SetEnabled)
      .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Property("attachedRigidbody", &Collider::attachedRigidbody);
  Class<platform::SphereCollider>("Engine.SphereCollider")
      .Field("center", &platform::SphereCollider::center)
      .Field("radius", &platform::SphereCollider::radius);
  Class<platform::BoxCollider>("Engine.BoxCollider")
      .Field("center", &platform::BoxCollider::center)
      .Field("size", &platform::BoxCollider::size);
  Class<platform::CapsuleCollider>("Engine.CapsuleCollider")
      .Field("center", &platform::CapsuleCollider::center)
      .Field("radius", &platform::CapsuleCollider::radius)
      .Field("height", &platform::CapsuleCollider::height);
  using platform::Collider2D;
  Class<Collider2D>("Engine.Collider2D")
      .Property("enabled", &Collider2D::enabled, &Collider2D::SetEnabled)
      .Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
      .Field("offset", &Collider2D::offset)
      .Property("attachedRigidbody", &Collider2D::attachedRigidbody);
  Class<platform::CircleCollider2D>("Engine.CircleCollider2D").Field("radius", &platform::CircleCollider2D::radius);
  Class<platform::BoxCollider2D>("Engine.BoxCollider2D").Field("size", &platform::BoxCollider2D::size);
  Class<platform::EdgeCollider2D>("Engine.EdgeCollider2D")
      .Property("points", &platform::EdgeCollider2D::points,
                [](platform::EdgeCollider2D& e, const std::vector<platform::Vector2>& p) { e.SetPoints(p); })
      .Property("pointCount", &platform::EdgeCollider2D::pointCount)
      .Property("edgeCount", &platform::EdgeCollider2D::edgeCount)
      .Method("SetPoints", &platform::EdgeCollider2D::SetPoints);

  using platform::Rigidbody;
  Class<Rigidbody>("Engine.Rigidbody")
      .Property("position", &Rigidbody::position, &Rigidbody::SetPosition)
      .Method("MovePosition", &Rigidbody::MovePosition)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("mass", &Rigidbody::mass);
  using platform::Rigidbody2D;
  Class<Rigidbody2D>("Engine.Rigidbody2D")
      .Property("position", &Rigidbody2D::position, &Rigidbody2D::SetPosition)
      .Method("MovePosition", &Rigidbody2D::MovePosition)
      .Field("isKinematic", &Rigidbody2D::isKinematic)
      .Field("gravityScale", &Rigidbody2D::gravityScale);
}
