#pragma once
// Export list of the game's own components and the third-party types they
// hand to the scripts, with the members the wrappers leave out.

#include "core/LuaExportLists.h"

struct CustomLuaGenCfg {
  static const std::span<const LuaExportType> LuaCallCSharp;
  static const std::span<const LuaExportType> CSharpCallLua;
  static const std::span<const LuaExportMember> BlackList;
};
