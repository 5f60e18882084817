#pragma once
// The built-in list of link labels every link controller knows.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/DataAsset.h"

namespace RichText::Links {

class RichTextLinkInfoData : public platform::DataAsset {
  QUOR_OBJECT(RichText::Links::RichTextLinkInfoData, "RichText.Links.RichTextLinkInfoData", platform::DataAsset)
 public:
  static constexpr const char* kResourcePath = "RichTextLinkInfoData";

  void ReadJson(const nlohmann::json& doc);
  std::vector<std::string> linkLabels{"buff"};
};

}  // namespace RichText::Links
