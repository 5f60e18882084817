#include "sdk/DorvishMobileServicesManger.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

std::shared_ptr<DorvishMobileServicesManger> DorvishMobileServicesManger::instance;

std::shared_ptr<DorvishMobileServicesManger> DorvishMobileServicesManger::Instance() {
  return platform::IsNull(instance) ? nullptr : instance;
}

void DorvishMobileServicesManger::Awake() {
  if (!Instance()) instance = std::static_pointer_cast<DorvishMobileServicesManger>(shared_from_this());
  auto go = gameObject();
  if (go && !go->transform()->parent()) platform::DontDestroyOnLoad(go);
}
