#pragma once
// One restored purchase as the Java side reports it (also on Android).

#include <optional>
#include <string>

struct OrderiOS {
  std::optional<std::string> orderId;
  std::optional<std::string> purchaseTime;
  std::optional<std::string> productId;
  friend bool operator==(const OrderiOS&, const OrderiOS&) = default;
};
