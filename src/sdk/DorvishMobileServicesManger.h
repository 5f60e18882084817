#pragma once
// The services bridge's callback hub on "DorvishMobileServices". Only its
// object and Instance exist so far; its messages come with the services
// bridge.

#include <memory>

#include "platform/MonoBehaviour.h"

class DorvishMobileServicesManger : public platform::MonoBehaviour {
  QUOR_OBJECT(DorvishMobileServicesManger, "DorvishMobileServicesManger", platform::MonoBehaviour)
 public:
  // The first hub created; null when none lives.
  static std::shared_ptr<DorvishMobileServicesManger> Instance();

 protected:
  void Awake() override;

 private:
  static std::shared_ptr<DorvishMobileServicesManger> instance;
};
