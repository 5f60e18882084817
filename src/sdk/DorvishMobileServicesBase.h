#pragma once
// Shared base of the services bridge family.

class DorvishMobileServicesBase {
 public:
  // Creates "DorvishMobileServices" with its hub when the hub's Instance is
  // unset (null or destroyed).
  static void InitManager();
  static void InitializeServices() {}
};
