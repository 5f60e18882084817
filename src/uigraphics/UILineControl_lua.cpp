#include "platform/lua/LuaBind.h"
#include "uigraphics/UILineControl.h"

namespace {
// Addable by name from templates and scripts before any C++ use.
[[maybe_unused]] const bool kRegistered = (platform::ComponentRegistry::Instance().Ensure<UILineControl>(), true);
}  // namespace

QUOR_LUA_BINDING(UILineControl) {
  Class<UILineControl>("UILineControl")
      .Field("transforms", &UILineControl::transforms)
      .Field("useAnchoredPosition", &UILineControl::useAnchoredPosition)
      .Property("Count", &UILineControl::Count)
      .Property("LineRenderer", &UILineControl::LineRenderer, &UILineControl::SetLineRenderer)
      .Method("AddTarget", &UILineControl::AddTarget)
      .Method("AddTargets", &UILineControl::AddTargets)
      .Method("RemoveTarget", &UILineControl::RemoveTarget)
      .Method("ClearTargets", &UILineControl::ClearTargets)
      .Method("SetResolution", &UILineControl::SetResolution)
      .Method("GetResolution", &UILineControl::GetResolution);
}
