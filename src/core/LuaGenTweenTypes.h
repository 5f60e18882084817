#pragma once
// Export list of the tweening library and the host's own tween extension.

#include "core/LuaExportLists.h"

struct LuaGenTweenTypes {
  static const std::span<const LuaExportType> LuaCallCSharp;
  static const std::span<const LuaExportType> CSharpCallLua;
};
