#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"

namespace platform {

namespace ui_detail {
bool Handles(const Component& c) {
  if (c.IsDestroyed()) return false;
  if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
  return c.Owner() && c.Owner()->activeInHierarchy();
}
}  // namespace ui_detail

namespace {

std::vector<std::weak_ptr<EventSystem>>& Enabled() {
  static std::vector<std::weak_ptr<EventSystem>> list;
  return list;
}

// Raycasters between the object and its root canvas: one disabled blocks,
// and at least one enabled must be there.
bool RaycasterAllows(const GameObject& go) {
  bool any = false;
  for (const Transform* t = go.TransformRaw(); t != nullptr; t = t->ParentRaw()) {
    GameObject* g = t->Owner();
    if (!g) continue;
    for (const auto& r : g->GetComponents<GraphicRaycaster>()) {
      if (!r->enabled()) return false;
      any = true;
    }
  }
  return any;
}

bool FiltersAccept(const GameObject& go, Vector2 p, const Camera* cam) {
  for (const auto& c : go.Components()) {
    auto* f = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
    if (!f) continue;
    if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled()) continue;
    if (!f->IsRaycastLocationValid(p, cam)) return false;
  }
  return true;
}

// The object and its parents, leaf first.
std::vector<GameObject*> Chain(GameObject* go) {
  std::vector<GameObject*> out;
  for (GameObject* g = go; g != nullptr;) {
    out.push_back(g);
    Transform* p = g->TransformRaw() ? g->TransformRaw()->ParentRaw() : nullptr;
    g = p ? p->Owner() : nullptr;
  }
  return out;
}

template <class H, class F>
void SendToEach(const std::vector<GameObject*>& objects, F&& fn) {
  for (GameObject* g : objects) {
    auto comps = g->Components();
    for (const auto& c : comps)
      if (auto* h = dynamic_cast<H*>(c.get()); h && ui_detail::Handles(*c)) fn(*h);
  }
}

std::shared_ptr<GameObject> Shared(GameObject* g) {
  return g ? std::static_pointer_cast<GameObject>(g->shared_from_this()) : nullptr;
}

}  // namespace

void EventSystem::Describe(TypeBuilder<EventSystem>& b) { b.DisallowMultiple(); }

EventSystem::~EventSystem() = default;

void EventSystem::OnEnable() {
  auto& list = Enabled();
  list.push_back(std::static_pointer_cast<EventSystem>(shared_from_this()));
}

void EventSystem::OnDisable() {
  auto& list = Enabled();
  std::erase_if(list, [this](const std::weak_ptr<EventSystem>& w) {
    auto s = w.lock();
    return !s || s.get() == this;
  });
}

std::shared_ptr<EventSystem> EventSystem::current() {
  auto& list = Enabled();
  for (size_t i = list.size(); i-- > 0;)
    if (auto s = list[i].lock(); s && !s->IsDestroyed() && s->isActiveAndEnabled()) return s;
  return nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) const {
  std::vector<RaycastResult> hits;
  auto* rt = Runtime::CurrentOrNull();
  if (!rt) return hits;
  for (const auto& go : rt->Objects()) {
    auto canvas = go->GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    auto cam = canvas->worldCamera();
    int depth = 0;
    for (Transform* t : go->transform()->SubtreePreOrder()) {
      GameObject* owner = t->Owner();
      if (!owner || !owner->activeInHierarchy()) continue;
      for (const auto& g : owner->GetComponents<Graphic>()) {
        ++depth;
        if (!g->IsActive() || !g->raycastTarget() || !g->HitTest(p)) continue;
        if (!RaycasterAllows(*owner) || !CanvasGroup::AllowsRaycasts(*owner)) continue;
        if (!FiltersAccept(*owner, p, cam.get())) continue;
        auto own = g->canvas();
        hits.push_back({Shared(owner), g, own ? own->sortingOrder() : 0, depth, p});
      }
    }
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
  return hits;
}

RaycastResult EventSystem::TopHit(Vector2 pos) const {
  auto hits = RaycastAll(pos);
  if (hits.empty()) return RaycastResult{nullptr, nullptr, 0, 0, pos};
  return hits.front();
}

std::shared_ptr<GameObject> EventSystem::HitAt(Vector2 p) const { return TopHit(p).gameObject; }

bool EventSystem::IsPointerOverGameObject() const { return data_.pointerEnter != nullptr; }

void EventSystem::UpdateHover(const RaycastResult& hit) {
  data_.pointerCurrentRaycast = hit;
  GameObject* now = hit.gameObject.get();
  if (now == data_.pointerEnter.get()) return;
  auto oldChain = data_.pointerEnter ? Chain(data_.pointerEnter.get()) : std::vector<GameObject*>{};
  auto newChain = now ? Chain(now) : std::vector<GameObject*>{};
  auto in = [](const std::vector<GameObject*>& v, GameObject* g) { return std::find(v.begin(), v.end(), g) != v.end(); };
  std::vector<GameObject*> exits, enters;
  for (GameObject* g : oldChain)
    if (!in(newChain, g)) exits.push_back(g);
  for (GameObject* g : newChain)
    if (!in(oldChain, g)) enters.push_back(g);
  // Exit the old chain before entering the new one.
  SendToEach<IPointerExitHandler>(exits, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  data_.pointerEnter = hit.gameObject;
  SendToEach<IPointerEnterHandler>(enters, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::PointerDown(Vector2 pos) {
  if (pressed_) PointerUp(data_.position);
  data_.delta = pos - data_.position;
  data_.position = pos;
  auto hit = TopHit(pos);
  UpdateHover(hit);
  pressed_ = true;
  data_.pressPosition = pos;
  data_.eligibleForClick = true;
  data_.dragging = false;
  data_.pressEventCamera = hit.graphic ? hit.graphic->canvas() ? hit.graphic->canvas()->worldCamera() : nullptr : nullptr;
  GameObject* go = hit.gameObject.get();
  GameObject* press = ExecuteHierarchy<IPointerDownHandler>(go, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  // Without a down handler the press goes to whoever takes the click.
  if (!press) press = HandlerOf<IPointerClickHandler>(go);
  float now = Time::unscaledTime();
  if (press && press == data_.pointerPress.get() && now - lastClickTime_ < kDoubleClickTime) ++data_.clickCount;
  else data_.clickCount = 1;
  data_.clickTime = now;
  data_.pointerPress = Shared(press);
  data_.pointerDrag = Shared(HandlerOf<IDragHandler>(go));
  if (data_.pointerDrag)
    ExecuteHierarchy<IInitializePotentialDragHandler>(data_.pointerDrag.get(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::PointerMove(Vector2 pos) {
  data_.delta = pos - data_.position;
  data_.position = pos;
  UpdateHover(TopHit(pos));
  if (!pressed_ || !data_.pointerDrag) return;
  if (!data_.dragging && glm::length(pos - data_.pressPosition) >= kDragThreshold) {
    ExecuteHierarchy<IBeginDragHandler>(data_.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    data_.dragging = true;
  }
  if (!data_.dragging) return;
  // Dragging something other than the pressed object cancels the press.
  if (data_.pointerPress && data_.pointerPress != data_.pointerDrag) {
    auto press = data_.pointerPress;
    ExecuteHierarchy<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
  }
  ExecuteHierarchy<IDragHandler>(data_.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vector2 pos) {
  if (data_.position != pos) PointerMove(pos);
  if (!pressed_) return;
  pressed_ = false;
  auto hit = TopHit(pos);
  auto press = data_.pointerPress;
  if (press) ExecuteHierarchy<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  GameObject* clickTarget = HandlerOf<IPointerClickHandler>(hit.gameObject.get());
  if (press && press.get() == clickTarget && data_.eligibleForClick) {
    lastClickTime_ = data_.clickTime;
    ExecuteHierarchy<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  }
  if (data_.dragging && data_.pointerDrag)
    ExecuteHierarchy<IEndDragHandler>(data_.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerDrag = nullptr;
  // The press object is kept for the double-click count.
}

void EventSystem::Scroll(Vector2 pos, Vector2 delta) {
  if (data_.position != pos) PointerMove(pos);
  data_.scrollDelta = delta;
  ExecuteHierarchy<IScrollHandler>(data_.pointerEnter.get(), [&](IScrollHandler& h) { h.OnScroll(data_); });
  data_.scrollDelta = {0, 0};
}

bool EventSystem::Submit() {
  BaseEventData e;
  return ExecuteHierarchy<ISubmitHandler>(selected_.get(), [&](ISubmitHandler& h) { h.OnSubmit(e); }) != nullptr;
}

bool EventSystem::Cancel() {
  BaseEventData e;
  return ExecuteHierarchy<ICancelHandler>(selected_.get(), [&](ICancelHandler& h) { h.OnCancel(e); }) != nullptr;
}

bool EventSystem::Move(MoveDirection dir) {
  AxisEventData e;
  e.moveDir = dir;
  static const Vector2 kVectors[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}, {0, 0}};
  e.moveVector = kVectors[static_cast<int>(dir)];
  // Keep the target alive: moving changes the selection.
  auto target = selected_;
  return ExecuteHierarchy<IMoveHandler>(target.get(), [&](IMoveHandler& h) { h.OnMove(e); }) != nullptr;
}

}  // namespace platform
