#include "locale/LocalizedPrice.h"

#include "core/utils/Extension.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/Text.h"

namespace Oskrel {

void LocalizedPrice::Describe(platform::TypeBuilder<LocalizedPrice>& b) {
  b.DisallowMultiple();
  b.Field("productId_", &LocalizedPrice::productId_);
}

void LocalizedPrice::SetProductId(const std::string& id) {
  if (id == productId_) return;
  productId_ = id;
  if (HasAwoken()) Query();
}

void LocalizedPrice::Awake() { Query(); }

void LocalizedPrice::Query() {
  if (productId_.empty() || !GetLocalizedPrice) return;
  // The callback outlives the label in the scripts' hands: it holds it weakly.
  std::weak_ptr<LocalizedPrice> self = std::static_pointer_cast<LocalizedPrice>(shared_from_this());
  PriceCallback callback([self](const std::string& price) {
    auto p = self.lock();
    if (platform::IsNull(p)) return;
    p->ShowPrice(price);
  });
  PriceQuery query = GetLocalizedPrice;  // the scripts may reassign it during the call
  query(productId_, std::move(callback));
}

void LocalizedPrice::ShowPrice(const std::string& price) {
  auto go = gameObject();
  if (!go) return;
  if (auto t = go->GetComponent<platform::Text>()) {
    t->SetText(price);
  } else if (auto m = go->GetComponent<platform::MeshText>()) {
    m->SetText(price);
  } else {
    platform::Debug::LogError("LocalizedPrice " + Extension::ScenePath(go) + kNoLabel);
  }
}

}  // namespace Oskrel
