#include "richtext/RichTextLinkInfoData.h"

namespace RichText::Links {

void RichTextLinkInfoData::ReadJson(const nlohmann::json& doc) { platform::ReadField(doc, "linkLabels", linkLabels); }

}  // namespace RichText::Links
