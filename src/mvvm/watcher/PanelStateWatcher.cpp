#include "mvvm/watcher/PanelStateWatcher.h"

#include "core/LuaBehaviour.h"
#include "core/utils/EngineExtend.h"
#include "core/utils/Extension.h"
#include "mvvm/PanelAnimPlayer.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Oskrel::MVVM::Watcher {

void PanelStateWatcher::FirstUse() {
  auto go = gameObject();
  if (!go) return;
  if (!used_) {
    used_ = true;
    originPosition_ = transform()->localPosition();
    std::weak_ptr<PanelStateWatcher> weak = std::static_pointer_cast<PanelStateWatcher>(shared_from_this());
    OnEnter.Add([weak] {
      if (auto self = weak.lock(); self && !self->IsDestroyed()) self->Enter();
    });
    OnLeave.Add([weak] {
      if (auto self = weak.lock(); self && !self->IsDestroyed()) self->Leave();
    });
    OnHide.Add([weak] {
      if (auto self = weak.lock(); self && !self->IsDestroyed()) self->Hide();
    });
  }
  // Found again should someone have removed them since.
  if (platform::IsNull(canvasGroup_)) canvasGroup_ = Extension::RequireComponent<platform::CanvasGroup>(go);
  if (platform::IsNull(graphicRaycaster_))
    graphicRaycaster_ = Extension::RequireComponent<platform::GraphicRaycaster>(go);
}

void PanelStateWatcher::OnValueChanged(int state) {
  FirstUse();
  if (!used_) return;
  switch (static_cast<PanelState>(state)) {
    case PanelState::kEnter:
      ++stateSerial_;
      OnEnter.Invoke();
      break;
    case PanelState::kLeave:
      ++stateSerial_;
      OnLeave.Invoke();
      break;
    case PanelState::kShow:
      ++stateSerial_;
      SetVisible(true);
      SetInteractable(true);
      break;
    case PanelState::kHide:
      ++stateSerial_;
      OnHide.Invoke();
      break;
    default:
      break;
  }
}

void PanelStateWatcher::Enter() {
  transform()->SetAsLastSibling();
  if (auto lua = GetComponent<Oskrel::LuaBehaviour>()) lua->SetEnabled(true);
  SetInteractable(true);
  SetVisible(true);
  PlayClip(true, nullptr);
}

void PanelStateWatcher::Leave() {
  if (auto lua = GetComponent<Oskrel::LuaBehaviour>()) lua->SetEnabled(false);
  SetInteractable(false);
  PlayClip(false, HideAfter(stateSerial_));
}

void PanelStateWatcher::Hide() {
  SetInteractable(false);
  PlayClip(false, HideAfter(stateSerial_));
}

std::function<void()> PanelStateWatcher::HideAfter(unsigned serial) {
  std::weak_ptr<PanelStateWatcher> weak = std::static_pointer_cast<PanelStateWatcher>(shared_from_this());
  return [weak, serial] {
    auto self = weak.lock();
    if (!self || self->IsDestroyed() || self->stateSerial_ != serial) return;
    self->SetVisible(false);
  };
}

void PanelStateWatcher::SetVisible(bool visible) {
  if (!platform::IsNull(canvasGroup_)) canvasGroup_->alpha = visible ? 1.0f : 0.0f;
  transform()->SetLocalPosition(visible ? originPosition_ : originPosition_ + Offset);
  if (auto go = gameObject(); visible && go && !go->activeSelf()) go->SetActive(true);
}

void PanelStateWatcher::SetInteractable(bool interactable) {
  if (!platform::IsNull(canvasGroup_)) canvasGroup_->interactable = interactable;
  if (!platform::IsNull(graphicRaycaster_)) graphicRaycaster_->SetEnabled(interactable);
}

void PanelStateWatcher::PlayClip(bool enter, std::function<void()> completion) {
  auto player = GetComponent<Oskrel::PanelAnimPlayer>();
  auto clip = platform::IsNull(player) ? nullptr : (enter ? player->EnterClip : player->LeaveClip);
  if (platform::IsNull(clip) || !player->CanPlay(clip->Name())) {
    if (completion) completion();
    return;
  }
  const std::string state = clip->Name();
  std::weak_ptr<Oskrel::PanelAnimPlayer> weakPlayer = player;
  EngineExtend::TryPlayAnim(player, state, [weakPlayer, state, completion = std::move(completion)] {
    if (auto p = weakPlayer.lock(); p && !p->IsDestroyed()) p->Stop(state);
    if (completion) completion();
  });
}

}  // namespace Oskrel::MVVM::Watcher
