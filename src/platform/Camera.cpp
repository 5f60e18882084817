#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace platform {

namespace {

std::vector<Camera*>& Cameras() {
  static auto* v = new std::vector<Camera*>();
  return *v;
}

// Half extents of the view at distance z in front of the camera.
Vector2 HalfView(const Camera& c, float z) {
  const float h = c.orthographic ? c.orthographicSize
                                 : z * std::tan(c.fieldOfView * 0.5f * EngineMath::Deg2Rad);
  return {h * c.aspect(), h};
}

[[maybe_unused]] const bool kRegistered = (ComponentRegistry::Instance().Register<Camera>(), true);

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& b) {
  b.Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor);
}

Camera::Camera() { Cameras().push_back(this); }
Camera::~Camera() {
  auto& v = Cameras();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height))); }
float Camera::aspect() const {
  return aspect_ > 0 ? aspect_ : static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  auto t = transform();
  const Vector3 local = EngineMath::Rotate(EngineMath::Inverse(t->rotation()), world - t->position());
  const Vector2 half = HalfView(*this, local.z);
  if (half.x == 0 || half.y == 0) return {0.5f, 0.5f, local.z};
  return {0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  auto t = transform();
  const Vector2 half = HalfView(*this, viewport.z);
  const Vector3 local{(viewport.x * 2 - 1) * half.x, (viewport.y * 2 - 1) * half.y, viewport.z};
  return t->position() + EngineMath::Rotate(t->rotation(), local);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const Rect px = pixelRect();
  return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect px = pixelRect();
  return {(s.x - px.x) / px.width, (s.y - px.y) / px.height, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  const Vector3 dir = orthographic ? transform()->forward()
                                   : EngineMath::Normalize(origin - transform()->position());
  return {origin, dir};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

std::shared_ptr<Camera> Camera::main() {
  for (Camera* c : Cameras()) {
    GameObject* go = c->Owner();
    if (!c->IsDestroyed() && c->enabled() && go && go->activeInHierarchy() &&
        go->CompareTag(kMainCameraTag))
      return std::static_pointer_cast<Camera>(c->shared_from_this());
  }
  return nullptr;
}

std::vector<std::shared_ptr<Camera>> Camera::allCameras() {
  std::vector<std::shared_ptr<Camera>> out;
  for (Camera* c : Cameras())
    if (c->isActiveAndEnabled() && !c->IsDestroyed())
      out.push_back(std::static_pointer_cast<Camera>(c->shared_from_this()));
  return out;
}

void Camera::CopyFrom(const Component& original, const CloneMap& map) {
  Behaviour::CopyFrom(original, map);
  const auto& o = static_cast<const Camera&>(original);
  rect = o.rect;
  clearFlags = o.clearFlags;
  aspect_ = o.aspect_;
}

}  // namespace platform
