#include "platform/lua/LuaBind.h"
#include "uigraphics/TextOutline.h"

// The scripts do not address the text effects; registered so templates can
// carry them.
namespace {
[[maybe_unused]] const bool kRegistered = (platform::ComponentRegistry::Instance().Ensure<TextOutline>(), true);
}  // namespace
