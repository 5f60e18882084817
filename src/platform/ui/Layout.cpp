#include "platform/ui/Layout.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
int marks = 0;

// Text reports its generator sizes as its preferred size.
float TextSize(const Text& t, bool preferred, int axis) {
  if (!preferred) return 0;
  return axis == 0 ? t.preferredWidth() : t.preferredHeight();
}

float Size(const RectTransform& rect, bool preferred, int axis) {
  GameObject* go = rect.Owner();
  if (!go) return 0;
  int priority = -1;
  float best = 0;
  for (const auto& c : go->Components()) {
    auto* b = dynamic_cast<const Behaviour*>(c.get());
    if (b && !b->enabled()) continue;
    float v = -1;
    int p = 0;
    if (auto* e = dynamic_cast<const ILayoutElement*>(c.get())) {
      v = preferred ? (axis == 0 ? e->preferredWidth() : e->preferredHeight())
                    : (axis == 0 ? e->minWidth() : e->minHeight());
      p = e->layoutPriority();
    } else if (auto* t = dynamic_cast<const Text*>(c.get())) {
      v = TextSize(*t, preferred, axis);
    } else {
      continue;
    }
    if (v < 0) continue;
    if (p > priority) {
      priority = p;
      best = v;
    } else if (p == priority) {
      best = std::max(best, v);
    }
  }
  return best;
}
}  // namespace

void LayoutElement::Describe(TypeBuilder<LayoutElement>& b) {
  b.Field("m_MinWidth", &LayoutElement::minWidth_)
      .Field("m_MinHeight", &LayoutElement::minHeight_)
      .Field("m_PreferredWidth", &LayoutElement::preferredWidth_)
      .Field("m_PreferredHeight", &LayoutElement::preferredHeight_)
      .Field("m_FlexibleWidth", &LayoutElement::flexibleWidth_)
      .Field("m_FlexibleHeight", &LayoutElement::flexibleHeight_);
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) { return Size(rect, false, axis); }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  return std::max(Size(rect, false, axis), Size(rect, true, axis));
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(const std::shared_ptr<RectTransform>& rect) {
  if (IsNull(rect) || !rect->Owner()) return;
  std::vector<std::shared_ptr<Component>> controllers;
  for (Transform* t : rect->SubtreePreOrder())
    if (t->Owner())
      for (const auto& c : t->Owner()->Components())
        if (dynamic_cast<ILayoutController*>(c.get())) controllers.push_back(c);
  for (const auto& c : controllers) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (c->IsDestroyed() || (b && !b->isActiveAndEnabled())) continue;
    auto* l = dynamic_cast<ILayoutController*>(c.get());
    l->SetLayoutHorizontal();
    l->SetLayoutVertical();
  }
}

void LayoutRebuilder::MarkLayoutForRebuild(const std::shared_ptr<RectTransform>& rect) {
  ++marks;
  ForceRebuildLayoutImmediate(rect);
}

int LayoutRebuilder::MarkCount() { return marks; }

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& b) {
  b.Field("m_HorizontalFit", &ContentSizeFitter::horizontalFit_)
      .Field("m_VerticalFit", &ContentSizeFitter::verticalFit_);
}

void ContentSizeFitter::SetLayoutHorizontal() {
  tracker_.Clear();
  HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
  auto rt = rectTransform();
  if (!rt) return;
  FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
  if (fit == FitMode::Unconstrained) return;
  tracker_.Add(this, rt, axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
  float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetDirty() {
  if (!isActiveAndEnabled()) return;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace platform
