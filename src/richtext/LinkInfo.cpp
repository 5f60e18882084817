#include "richtext/LinkInfo.h"

namespace RichText::Links {

void LinkInfo::DescribeRecord(platform::RecordBuilder<LinkInfo>& b) { b.Field("label", &LinkInfo::label); }

}  // namespace RichText::Links
