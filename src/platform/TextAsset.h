#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/Asset.h"

namespace platform {

// Text and bytes assets: the raw bytes, and the UTF-8 text with a BOM skipped.
class TextAsset : public Asset {
  QUOR_OBJECT(platform::TextAsset, "Engine.TextAsset", Asset)
 public:
  TextAsset(std::string name, std::string bytes)
      : Asset(std::move(name), AssetKind::Text), owned_(std::move(bytes)), bytes_(owned_) {}
  // Bytes kept alive by keeper (a bundle's file), not copied.
  TextAsset(std::string name, std::shared_ptr<const void> keeper, std::string_view bytes)
      : Asset(std::move(name), AssetKind::Text), keeper_(std::move(keeper)), bytes_(bytes) {}
  std::string_view Bytes() const { return bytes_; }
  std::string_view Text() const;
  std::shared_ptr<Asset> Clone() const override;

 private:
  std::string owned_;
  std::shared_ptr<const void> keeper_;
  std::string_view bytes_;  // into owned_ or what keeper_ holds
};

}  // namespace platform
