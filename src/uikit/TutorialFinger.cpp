#include "uikit/TutorialFinger.h"

#include "core/utils/EngineExtend.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Toggle.h"

namespace Oskrel {

void TutorialFinger::Describe(platform::TypeBuilder<TutorialFinger>& b) {
  b.DisallowMultiple();
  b.Field("Finger", &TutorialFinger::Finger);
}

void TutorialFinger::SetTarget(const std::string& path) {
  if (path.empty()) {
    platform::Debug::LogError("TutorialFinger path is empty");
    return;
  }
  auto go = platform::GameObject::Find(path);
  if (!go) {
    platform::Debug::LogError("TutorialFinger " + path + " not find");
    return;
  }
  auto rect = std::dynamic_pointer_cast<platform::RectTransform>(go->transform());
  if (!rect) {
    platform::Debug::LogError("TutorialFinger " + path + " require RectTransform");
    return;
  }
  SetTarget(rect);
}

void TutorialFinger::SetTarget(const std::shared_ptr<platform::RectTransform>& target) {
  RemoveTarget();
  if (platform::IsNull(target)) return;
  auto go = target->gameObject();
  std::weak_ptr<TutorialFinger> self = std::static_pointer_cast<TutorialFinger>(shared_from_this());
  if (auto button = go ? go->GetComponent<platform::Button>() : nullptr) {
    platform::UIEvent<>::Listener l([self] {
      if (auto f = self.lock(); f && !f->IsDestroyed()) f->Clicked();
    });
    button->onClick().AddListener(l);
    std::weak_ptr<platform::Button> weak = button;
    removeListener_ = [weak, l] {
      if (auto b = weak.lock()) b->onClick().RemoveListener(l);
    };
  } else if (auto toggle = go ? go->GetComponent<platform::Toggle>() : nullptr) {
    platform::UIEvent<bool>::Listener l([self](bool on) {
      if (!on) return;
      if (auto f = self.lock(); f && !f->IsDestroyed()) f->Clicked();
    });
    toggle->onValueChanged().AddListener(l);
    std::weak_ptr<platform::Toggle> weak = toggle;
    removeListener_ = [weak, l] {
      if (auto t = weak.lock()) t->onValueChanged().RemoveListener(l);
    };
  } else {
    platform::Debug::LogError("TutorialFinger " + EngineExtend::GetFullPath(target) + " require Button/Toggle");
    return;
  }
  targetRectTransform_ = target;
  if (!platform::IsNull(Finger)) {
    if (auto fg = Finger->gameObject()) fg->SetActive(true);
  }
}

void TutorialFinger::RemoveTarget() {
  targetRectTransform_.reset();
  if (removeListener_) {
    auto remove = std::move(removeListener_);
    removeListener_ = nullptr;
    remove();
  }
  if (!platform::IsNull(Finger)) {
    if (auto fg = Finger->gameObject()) fg->SetActive(false);
  }
}

void TutorialFinger::Clicked() {
  if (OnClick) OnClick();
}

void TutorialFinger::LateUpdate() {
  if (platform::IsNull(targetRectTransform_) || platform::IsNull(Finger)) return;
  Finger->SetPosition(targetRectTransform_->position());
}

bool TutorialFinger::IsRaycastLocationValid(platform::Vector2 screenPoint, const platform::Camera* eventCamera) const {
  if (platform::IsNull(targetRectTransform_)) return false;
  return !platform::RectTransformUtility::RectangleContainsScreenPoint(*targetRectTransform_, screenPoint, eventCamera);
}

}  // namespace Oskrel
