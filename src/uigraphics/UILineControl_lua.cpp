#include "platform/lua/LuaBind.h"
#include "uigraphics/UILineControl.h"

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
