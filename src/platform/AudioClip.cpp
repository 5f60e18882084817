#include "platform/AudioClip.h"

#include <nlohmann/json.hpp>

namespace platform {

std::shared_ptr<AudioClip> AudioClip::FromPayload(std::string name, std::string_view payload) {
  float length = 0;
  auto doc = nlohmann::json::parse(payload, nullptr, false);
  if (!doc.is_discarded() && doc.is_object()) {
    auto it = doc.find("length");
    if (it != doc.end() && it->is_number() && it->get<double>() > 0) length = it->get<float>();
  }
  return std::make_shared<AudioClip>(std::move(name), length);
}

std::shared_ptr<Asset> AudioClip::Clone() const {
  auto c = std::make_shared<AudioClip>(Name(), length_);
  c->CopyLinksFrom(*this);
  return c;
}

}  // namespace platform
