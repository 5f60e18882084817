#include "platform/lua/LuaBind.h"
#include "uigraphics/UILineDraw.h"

// Not exported to the scripts (the line-draw watcher drives it natively);
// registered so templates can carry it.
namespace {
[[maybe_unused]] const bool kRegistered = (platform::ComponentRegistry::Instance().Ensure<XLine::UILineDraw>(), true);
}  // namespace
