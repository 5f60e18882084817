#include "sdk/DorvishMobileServicesBase.h"

#include "platform/GameObject.h"
#include "sdk/DorvishMobileServicesManger.h"

void DorvishMobileServicesBase::InitManager() {
  if (!DorvishMobileServicesManger::Instance())
    platform::GameObject::Create("DorvishMobileServices")->AddComponent<DorvishMobileServicesManger>();
}
