#include "platform/MouseEvents.h"

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Runtime.h"

namespace platform {

namespace {

struct MouseState {
  std::weak_ptr<Collider2D> hover;
  std::weak_ptr<Collider2D> press;
};

// Owned by the runtime's hook: it goes when the runtime does.
std::weak_ptr<MouseState>& Installed() {
  static auto* s = new std::weak_ptr<MouseState>();
  return *s;
}

void Send(const std::shared_ptr<Collider2D>& c, const char* message) {
  if (!c || c->IsDestroyed()) return;
  if (GameObject* go = c->Owner()) go->SendMessage(message);
}

std::shared_ptr<Collider2D> UnderPointer() {
  auto cam = Camera::main();
  if (!cam) return nullptr;
  const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
  return Physics2D::GetRayIntersection(ray, cam->farClipPlane - cam->nearClipPlane).collider;
}

void Step(MouseState& st) {
  auto hit = UnderPointer();
  auto hovered = st.hover.lock();
  if (hovered && hovered->IsDestroyed()) hovered.reset();
  if (hit != hovered) {
    Send(hovered, "OnMouseExit");
    st.hover = hit;
    Send(hit, "OnMouseEnter");
  }
  Send(hit, "OnMouseOver");
  const bool down = Input::GetMouseButtonDown(0);
  if (down) {
    st.press = hit;
    Send(hit, "OnMouseDown");
  } else if (Input::GetMouseButton(0)) {
    Send(st.press.lock(), "OnMouseDrag");
  }
  if (Input::GetMouseButtonUp(0)) {
    auto pressed = st.press.lock();
    st.press.reset();
    Send(pressed, "OnMouseUp");
    if (pressed && pressed == hit) Send(pressed, "OnMouseUpAsButton");
  }
}

}  // namespace

void MouseEvents::EnsureInstalled() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt || !Installed().expired()) return;
  auto state = std::make_shared<MouseState>();
  Installed() = state;
  rt->AddPhaseHook(Phase::Update, [state] { Step(*state); }, 1000);
}

std::shared_ptr<Collider2D> MouseEvents::Hovered() {
  auto st = Installed().lock();
  return st ? st->hover.lock() : nullptr;
}

}  // namespace platform
