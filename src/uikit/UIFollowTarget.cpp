#include "uikit/UIFollowTarget.h"

#include <cmath>

#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

namespace Fendo {

void UIFollowTarget::Describe(platform::TypeBuilder<UIFollowTarget>& b) {
  b.DisallowMultiple();
  b.Field("target", &UIFollowTarget::target)
      .Field("adjustPos", &UIFollowTarget::adjustPos)
      .Field("adjustModelPos", &UIFollowTarget::adjustModelPos)
      .Field("canvasValue", &UIFollowTarget::canvasValue)
      .Field("limitInScreen", &UIFollowTarget::limitInScreen)
      .Field("mainCameraValue", &UIFollowTarget::mainCameraValue);
}

void UIFollowTarget::Follow() {
  using platform::IsNull;
  using platform::RectTransformUtility;
  // The canvas and the camera are looked up once, on first use.
  if (IsNull(canvasValue) && !canvasLooked_) {
    canvasLooked_ = true;
    if (auto go = platform::GameObject::Find(kCanvasPath)) canvasValue = go->GetComponent<platform::Canvas>();
  }
  if (IsNull(mainCameraValue) && !cameraLooked_) {
    cameraLooked_ = true;
    mainCameraValue = platform::Camera::main();
  }
  if (IsNull(rectTransformValue)) rectTransformValue = std::dynamic_pointer_cast<platform::RectTransform>(transform());
  if (IsNull(target) || IsNull(canvasValue) || IsNull(rectTransformValue) || IsNull(mainCameraValue)) return;

  platform::Vector3 s = mainCameraValue->WorldToScreenPoint(target->position() + adjustModelPos);
  platform::Vector2 p{s.x + adjustPos.x, s.y + adjustPos.y};
  auto canvasCamera = canvasValue->worldCamera();

  if (limitInScreen) {
    auto canvasTransform = canvasValue->transform();
    auto bounds = RectTransformUtility::CalculateRelativeRectTransformBounds(*canvasTransform, *rectTransformValue);
    auto toWorld = canvasValue->localToWorldMatrix();
    auto lower = RectTransformUtility::WorldToScreenPoint(canvasCamera.get(), platform::EngineMath::MultiplyPoint(toWorld, bounds.min()));
    auto upper = RectTransformUtility::WorldToScreenPoint(canvasCamera.get(), platform::EngineMath::MultiplyPoint(toWorld, bounds.max()));
    const float w = std::fabs(upper.x - lower.x) / 2;
    const float h = std::fabs(upper.y - lower.y) / 2;
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    if (p.x - w < 0) p.x += w - p.x;
    else if (p.x + w > width) p.x -= p.x + w - width;
    if (p.y - h < 0) p.y += h - p.y;
    else if (p.y + h > height) p.y -= p.y + h - height;
  }

  auto parent = std::dynamic_pointer_cast<platform::RectTransform>(rectTransformValue->parent());
  if (!parent) return;
  platform::Vector2 local;
  if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, p, canvasCamera.get(), local))
    rectTransformValue->SetAnchoredPosition(local);
}

}  // namespace Fendo
