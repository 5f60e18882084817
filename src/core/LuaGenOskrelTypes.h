#pragma once
// Export list of the program's own Oskrel types.

#include "core/LuaExportLists.h"

struct LuaGenOskrelTypes {
  static const std::span<const LuaExportType> LuaCallCSharp;
  static const std::span<const LuaExportType> CSharpCallLua;
};
