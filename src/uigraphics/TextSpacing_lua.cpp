#include "platform/lua/LuaBind.h"
#include "uigraphics/TextSpacing.h"

// Not addressed by the scripts; registered so templates can carry it.
namespace {
[[maybe_unused]] const bool kRegistered = (platform::ComponentRegistry::Instance().Ensure<TextSpacing>(), true);
}  // namespace
