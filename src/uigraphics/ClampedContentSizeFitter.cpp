#include "uigraphics/ClampedContentSizeFitter.h"

using namespace platform;

void ClampedContentSizeFitter::Describe(TypeBuilder<ClampedContentSizeFitter>& b) {
  b.Field("m_MaxWidth", &ClampedContentSizeFitter::m_MaxWidth)
      .Field("m_MaxHeight", &ClampedContentSizeFitter::m_MaxHeight);
}

void ClampedContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
  auto rt = rectTransform();
  if (!rt) return;
  const FitMode fit = axis == 0 ? horizontalFit() : verticalFit();
  if (fit == FitMode::Unconstrained) return;
  tracker_.Add(this, rt, axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
  float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
  const float max = axis == 0 ? m_MaxWidth : m_MaxHeight;
  if (max >= 0 && size >= max) size = max;
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ClampedContentSizeFitter::OnDisable() {
  tracker_.Clear();
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}
