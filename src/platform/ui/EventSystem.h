#pragma once
// Simulated pointer input. A test (or the gesture substitute) hands the
// event system screen positions; it raycasts the canvases and delivers
// down, up, click, enter, exit, drag and scroll to the handlers found on the
// hit object or the first parent that handles the event.

#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class Camera;
class GameObject;
class Graphic;

struct RaycastResult {
  std::shared_ptr<GameObject> gameObject;
  std::shared_ptr<Graphic> graphic;
  int sortingOrder = 0;
  int depth = 0;  // drawing order inside the canvas; higher is on top
  Vector2 screenPosition{0};
};

struct PointerEventData {
  Vector2 position{0};
  Vector2 pressPosition{0};
  Vector2 delta{0};
  Vector2 scrollDelta{0};
  float clickTime = 0;  // unscaled seconds
  int clickCount = 0;
  int pointerId = -1;
  int button = 0;  // left
  bool dragging = false;
  bool eligibleForClick = false;
  std::shared_ptr<Camera> pressEventCamera;
  std::shared_ptr<Camera> enterEventCamera;
  RaycastResult pointerCurrentRaycast;
  std::shared_ptr<GameObject> pointerEnter;
  std::shared_ptr<GameObject> pointerPress;
  std::shared_ptr<GameObject> pointerDrag;
};

class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

struct AxisEventData {
  MoveDirection moveDir = MoveDirection::None;
  Vector2 moveVector{0};
};

struct BaseEventData {
  bool used = false;
};

class ISubmitHandler { public: virtual ~ISubmitHandler() = default; virtual void OnSubmit(BaseEventData& e) = 0; };
class ICancelHandler { public: virtual ~ICancelHandler() = default; virtual void OnCancel(BaseEventData& e) = 0; };
class IMoveHandler { public: virtual ~IMoveHandler() = default; virtual void OnMove(AxisEventData& e) = 0; };

class EventSystem : public Behaviour {
  QUOR_OBJECT(platform::EventSystem, "Engine.EventSystems.EventSystem", Behaviour)
 public:
  static constexpr float kDragThreshold = 10;
  static constexpr float kDoubleClickTime = 0.3f;

  static void Describe(TypeBuilder<EventSystem>& b);
  ~EventSystem() override;

  // The enabled event system most recently enabled; null when there is none.
  static std::shared_ptr<EventSystem> current();

  // Hits at a screen point, top-most first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // The object that would get the pointer at this point (null for none).
  std::shared_ptr<GameObject> HitAt(Vector2 screenPoint) const;
  bool IsPointerOverGameObject() const;

  void PointerDown(Vector2 pos);
  void PointerMove(Vector2 pos);
  void PointerUp(Vector2 pos);
  void Click(Vector2 pos) {
    PointerDown(pos);
    PointerUp(pos);
  }
  void Scroll(Vector2 pos, Vector2 delta);
  // Navigation input, sent to the selected object (or the first parent that
  // handles it); false when nothing is selected or nothing handles it.
  bool Submit();
  bool Cancel();
  bool Move(MoveDirection dir);

  const std::shared_ptr<GameObject>& currentSelectedGameObject() const { return selected_; }
  void SetSelectedGameObject(std::shared_ptr<GameObject> go) { selected_ = std::move(go); }
  const PointerEventData& Pointer() const { return data_; }

  // First object from `go` up whose components handle H, or null.
  template <class H>
  static GameObject* HandlerOf(GameObject* go);
  // Runs `fn` on every enabled handler component of the first object that
  // has one; returns that object.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& fn);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateHover(const RaycastResult& hit);
  RaycastResult TopHit(Vector2 pos) const;

  PointerEventData data_;
  bool pressed_ = false;
  float lastClickTime_ = -1000;
  std::shared_ptr<GameObject> selected_;
};

}  // namespace platform

#include "platform/GameObject.h"

namespace platform {

namespace ui_detail {
bool Handles(const Component& c);
}

template <class H>
GameObject* EventSystem::HandlerOf(GameObject* go) {
  for (GameObject* g = go; g != nullptr;) {
    for (const auto& c : g->Components())
      if (dynamic_cast<H*>(c.get()) && ui_detail::Handles(*c)) return g;
    Transform* p = g->TransformRaw() ? g->TransformRaw()->ParentRaw() : nullptr;
    g = p ? p->Owner() : nullptr;
  }
  return nullptr;
}

template <class H, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* go, F&& fn) {
  GameObject* target = HandlerOf<H>(go);
  if (!target) return nullptr;
  // Keep the components alive while a handler changes the object.
  auto comps = target->Components();
  for (const auto& c : comps)
    if (auto* h = dynamic_cast<H*>(c.get()); h && ui_detail::Handles(*c)) fn(*h);
  return target;
}

}  // namespace platform
