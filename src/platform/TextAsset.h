#pragma once
#include <string>
#include <string_view>

#include "platform/Asset.h"

namespace platform {

// Text and bytes assets: the raw bytes, and the UTF-8 text with a BOM skipped.
class TextAsset : public Asset {
  QUOR_OBJECT(platform::TextAsset, "Engine.TextAsset", Asset)
 public:
  TextAsset(std::string name, std::string bytes) : Asset(std::move(name), AssetKind::Text), bytes_(std::move(bytes)) {}
  const std::string& Bytes() const { return bytes_; }
  std::string_view Text() const;
  std::shared_ptr<Asset> Clone() const override;

 private:
  std::string bytes_;
};

}  // namespace platform
