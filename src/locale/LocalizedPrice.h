#pragma once
// A label showing a store price that the scripts look up: the component
// asks GetLocalizedPrice for its product and shows whatever the callback
// delivers, now or later, as often as it is called.

#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Delegate.h"
#include "platform/MonoBehaviour.h"

namespace Oskrel {

class LocalizedPrice : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::LocalizedPrice, "Oskrel.LocalizedPrice", platform::MonoBehaviour)
 public:
  using PriceCallback = platform::Delegate<void(const std::string&)>;
  using PriceQuery = platform::Delegate<void(const std::string&, PriceCallback)>;

  static void Describe(platform::TypeBuilder<LocalizedPrice>& b);

  static constexpr const char* kNoLabel = " requires a UI text or a text-mesh text";

  // The scripts' price query, shared by every label. A query assigned by a
  // Lua environment that was disposed since logs and does nothing.
  static inline PriceQuery GetLocalizedPrice;

  const std::string& ProductId() const { return productId_; }
  void SetProductId(const std::string& id);

  // Shows a price on the label (what the callback does).
  void ShowPrice(const std::string& price);

 protected:
  void Awake() override;

 private:
  void Query();
  std::string productId_;
};

}  // namespace Oskrel
