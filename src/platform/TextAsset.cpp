#include "platform/TextAsset.h"

namespace platform {

std::string_view TextAsset::Text() const {
  std::string_view v(bytes_);
  if (v.size() >= 3 && v.substr(0, 3) == "\xEF\xBB\xBF") v.remove_prefix(3);
  return v;
}

std::shared_ptr<Asset> TextAsset::Clone() const {
  auto c = std::make_shared<TextAsset>(Name(), std::string(bytes_));
  c->CopyLinksFrom(*this);
  return c;
}

}  // namespace platform
