#pragma once
// A sound clip out of a bundle. The substitute decodes no audio: the payload
// is a small JSON document giving the clip's length in seconds
// ({"length": 1.5}); any other payload is a clip of length 0.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Asset.h"

namespace platform {

class AudioClip : public Asset {
  QUOR_OBJECT(platform::AudioClip, "Engine.AudioClip", Asset)
 public:
  AudioClip(std::string name, float length) : Asset(std::move(name), AssetKind::AudioClip), length_(length) {}
  // From a bundle payload.
  static std::shared_ptr<AudioClip> FromPayload(std::string name, std::string_view payload);

  float length() const { return length_; }
  std::shared_ptr<Asset> Clone() const override;

 private:
  float length_ = 0;
};

}  // namespace platform
