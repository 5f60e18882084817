#pragma once
// A second store door the scripts can reach; it has no effect.

#include <string>
#include <vector>

#include "core/SingletonMono.h"

class IAPManager : public SingletonMono<IAPManager> {
  QUOR_OBJECT(IAPManager, "IAPManager", SingletonMono<IAPManager>)
 public:
  void QuerySkuDetails(const std::vector<std::string>& /*productIds*/) {}
  std::string GetSkuDetailPrice(const std::string& /*productID*/) { return ""; }
};
