#include "platform/ui/Canvas.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

void Canvas::Describe(TypeBuilder<Canvas>& b) {
  b.DisallowMultiple()
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("overrideSorting", &Canvas::overrideSorting_)
      .Property("renderMode", [](Canvas& c, const nlohmann::json& j, const FieldContext&) {
        if (!j.is_number_integer()) return false;
        c.renderMode_ = static_cast<RenderMode>(j.get<int>());
        return true;
      });
}

std::shared_ptr<Camera> Canvas::worldCamera() const {
  return renderMode_ == RenderMode::ScreenSpaceOverlay ? nullptr : worldCamera_;
}

std::shared_ptr<Canvas> Canvas::Of(const Transform* t) {
  for (; t != nullptr; t = t->ParentRaw()) {
    GameObject* go = t->Owner();
    if (!go) continue;
    if (auto c = go->GetComponent<Canvas>(); c && c->enabled() && !c->IsDestroyed()) return c;
  }
  return nullptr;
}

std::shared_ptr<Canvas> Canvas::rootCanvas() const {
  auto self = std::static_pointer_cast<Canvas>(std::const_pointer_cast<Object>(shared_from_this()));
  std::shared_ptr<Canvas> root = self;
  Transform* t = Owner() && Owner()->TransformRaw() ? Owner()->TransformRaw()->ParentRaw() : nullptr;
  while (auto c = Of(t)) {
    root = c;
    t = c->Owner()->TransformRaw()->ParentRaw();
  }
  return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas().get() == this; }

int Canvas::sortingOrder() const {
  if (overrideSorting_) return sortingOrder_;
  auto root = rootCanvas();
  return root.get() == this ? sortingOrder_ : root->sortingOrder_;
}

Matrix4x4 Canvas::localToWorldMatrix() const {
  auto t = transform();
  return t ? t->localToWorldMatrix() : Matrix4x4(1);
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
  auto cam = worldCamera();
  return RectTransformUtility::WorldToScreenPoint(cam.get(), world);
}

void Canvas::ForceUpdateCanvases() {
  auto* rt = Runtime::CurrentOrNull();
  if (!rt) return;
  for (const auto& go : rt->Objects())
    if (auto c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) c->RebuildDirty();
}

void Canvas::RebuildDirty() {
  ++passes_;
  for (const auto& g : gameObject()->GetComponentsInChildren<Graphic>())
    if ((g->VerticesDirty() || g->MaterialDirty()) && g->IsActive()) g->Rebuild();
}

void Canvas::OnEnable() {
  // The frame's canvas phase rebuilds what this canvas's graphics marked dirty.
  std::weak_ptr<Canvas> self = std::static_pointer_cast<Canvas>(shared_from_this());
  hook_ = Runtime::Current().AddPhaseHook(Phase::CanvasRebuild, [self] {
    if (auto c = self.lock(); c && !c->IsDestroyed()) c->RebuildDirty();
  });
}

void Canvas::OnDisable() {
  if (hook_ == 0) return;
  if (auto* rt = Runtime::CurrentOrNull()) rt->RemoveHook(hook_);
  hook_ = 0;
}

}  // namespace platform
