#pragma once
// Raised with a clicked link's target and visible text, both plain text.

#include <string>

#include "platform/ui/UIEvent.h"

namespace Hyperlink {

class ClickLinkEvent : public platform::UIEvent<std::string, std::string> {};

}  // namespace Hyperlink
