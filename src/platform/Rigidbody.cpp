#include "platform/Rigidbody.h"

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/Transform.h"

namespace platform {

void Rigidbody::Describe(TypeBuilder<Rigidbody>& b) {
  b.Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("mass", &Rigidbody::mass);
}

Rigidbody::Rigidbody() { Physics::RegisterBody(this); }
Rigidbody::~Rigidbody() { Physics::UnregisterBody(this); }

Vector3 Rigidbody::position() const {
  auto t = transform();
  return t ? t->position() : Vector3(0);
}

void Rigidbody::SetPosition(Vector3 p) {
  pending_.reset();
  if (auto t = transform()) t->SetPosition(p);
}

void Rigidbody::ApplyPendingMove() {
  if (!pending_) return;
  const Vector3 p = *pending_;
  pending_.reset();
  if (IsDestroyed()) return;
  if (auto t = transform()) t->SetPosition(p);
}

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& b) {
  b.Field("isKinematic", &Rigidbody2D::isKinematic).Field("gravityScale", &Rigidbody2D::gravityScale);
}

Rigidbody2D::Rigidbody2D() { Physics2D::RegisterBody(this); }
Rigidbody2D::~Rigidbody2D() { Physics2D::UnregisterBody(this); }

Vector2 Rigidbody2D::position() const {
  auto t = transform();
  if (!t) return Vector2(0);
  const Vector3 p = t->position();
  return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 p) {
  pending_.reset();
  if (auto t = transform()) t->SetPosition({p.x, p.y, t->position().z});
}

void Rigidbody2D::ApplyPendingMove() {
  if (!pending_) return;
  const Vector2 p = *pending_;
  pending_.reset();
  if (IsDestroyed()) return;
  if (auto t = transform()) t->SetPosition({p.x, p.y, t->position().z});
}

}  // namespace platform
