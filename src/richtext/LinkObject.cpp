#include "richtext/LinkObject.h"

#include "platform/GameObject.h"
#include "richtext/RichTextLinkController.h"

namespace RichText::Links {

void LinkObject::Initialize(const CharInfo& charInfo, const std::shared_ptr<RichTextLinkController>& controller,
                            const std::string& name, const std::shared_ptr<LinkInfo>& linkInfo,
                            std::shared_ptr<LinkPointerEvent> onEnterEvent,
                            std::shared_ptr<LinkPointerEvent> onExitEvent) {
  Initialize(charInfo, controller, name, linkInfo, linkInfo ? linkInfo->onClick : nullptr, std::move(onEnterEvent),
             std::move(onExitEvent));
}

void LinkObject::Initialize(const CharInfo& charInfo, const std::shared_ptr<RichTextLinkController>& controller,
                            const std::string& name, const std::shared_ptr<LinkInfo>& linkInfo) {
  Initialize(charInfo, controller, name, linkInfo, linkInfo ? linkInfo->onClick : nullptr,
             linkInfo ? linkInfo->onEnter : nullptr, linkInfo ? linkInfo->onExit : nullptr);
}

void LinkObject::Initialize(const CharInfo& charInfo, const std::shared_ptr<RichTextLinkController>& controller,
                            const std::string& name, const std::shared_ptr<LinkInfo>& linkInfo,
                            std::shared_ptr<LinkClickEvent> onClickEvent,
                            std::shared_ptr<LinkPointerEvent> onEnterEvent,
                            std::shared_ptr<LinkPointerEvent> onExitEvent) {
  transform_ = transform();
  if (controller && !platform::IsNull(controller->Target) && transform_)
    transform_->SetParent(controller->Target->transform(), false);
  Bounds = charInfo.Bounds;
  if (auto go = gameObject()) go->SetName(name);
  Args = linkInfo ? linkInfo->Args : LinkArgs{};
  onClick = std::move(onClickEvent);
  onEnter = std::move(onEnterEvent);
  onExit = std::move(onExitEvent);
  // The label's own events, unless they are the very ones given.
  onClickLink = linkInfo && linkInfo->onClick != onClick ? linkInfo->onClick : nullptr;
  onEnterLink = linkInfo && linkInfo->onEnter != onEnter ? linkInfo->onEnter : nullptr;
  onExitLink = linkInfo && linkInfo->onExit != onExit ? linkInfo->onExit : nullptr;
  parent_ = controller;
  FindHitArea();
  Encapsulate(charInfo);
}

void LinkObject::Encapsulate(const CharInfo& charInfo) {
  Bounds.Encapsulate(charInfo.Bounds);
  LinkIndex = charInfo.LinkIndex();
  CharacterIndex = charInfo.CharIndex();
  if (!transform_) return;
  Place(Bounds.size());
  transform_->SetLocalRotation(platform::Quaternion(1, 0, 0, 0));
  transform_->SetLocalScale(platform::Vector3(1));
}

platform::Vector3 LinkObject::AnchorOffset() const {
  auto p = parent_.lock();
  return p ? p->AnchorOffset() : platform::Vector3{0};
}

bool LinkObject::Live() const {
  if (discarded_ || IsDestroyed()) return false;
  auto go = gameObject();
  return go && !go->IsDestroyed();
}

void LinkObject::OnClick() {
  if (!Live()) return;
  // Listeners may clear the links; keep what is raised.
  auto self = shared_from_this();
  const LinkArgs args = Args;
  if (onClickLink) onClickLink->Invoke(args);
  if (onClick) onClick->Invoke(args);
  OnClickEvent.Invoke(args);
}

void LinkObject::OnEnter() {
  if (!Live()) return;
  auto self = shared_from_this();
  if (onEnterLink) onEnterLink->Invoke();
  if (onEnter) onEnter->Invoke();
  OnEnterEvent.Invoke();
}

void LinkObject::OnExit() {
  if (!Live()) return;
  auto self = shared_from_this();
  if (onExitLink) onExitLink->Invoke();
  if (onExit) onExit->Invoke();
  OnExitEvent.Invoke();
}

void LinkObject::Discard() {
  discarded_ = true;
  if (auto go = gameObject()) platform::Destroy(go);
}

}  // namespace RichText::Links
