#include "platform/lua/LuaBind.h"
#include "uigraphics/TextOutlineAndSpacing.h"

// Not addressed by the scripts; registered so templates can carry it.
namespace {
[[maybe_unused]] const bool kRegistered = (platform::ComponentRegistry::Instance().Ensure<TextOutlineAndSpacing>(), true);
}  // namespace
