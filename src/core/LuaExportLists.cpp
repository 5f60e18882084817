#include "core/LuaExportLists.h"

#include <algorithm>

#include "core/CustomLuaGenCfg.h"
#include "core/LuaGenOskrelTypes.h"
#include "core/LuaGenTweenTypes.h"

namespace LuaExportManifest {

std::span<const LuaExportList> Lists() {
  static const LuaExportList kLists[] = {
      {"CustomLuaGenCfg", CustomLuaGenCfg::LuaCallCSharp, CustomLuaGenCfg::CSharpCallLua,
       CustomLuaGenCfg::BlackList},
      {"LuaGenTweenTypes", LuaGenTweenTypes::LuaCallCSharp, LuaGenTweenTypes::CSharpCallLua, {}},
      {"LuaGenOskrelTypes", LuaGenOskrelTypes::LuaCallCSharp, LuaGenOskrelTypes::CSharpCallLua, {}},
  };
  return kLists;
}

std::span<const LuaMarkedType> MarkedTypes() {
  static constexpr LuaMarkedType kMarked[] = {
      {"EngineExtend", kLuaExportMark | kLuaReflectionMark},
      {"Quor.Main", kLuaExportMark},
      {"Quor.LuaModule.FuncBool", kLuaDelegateMark},
  };
  return kMarked;
}

std::span<const std::string_view> GeneratedOwnTypes() {
  static constexpr std::string_view kTypes[] = {
      "Quor.CoUtil",
      "Quor.LuaModule",
      "Quor.SceneObjectDic",
      "Quor.HotUpdate.GameVersion",
      "Quor.Input.GestureListener",
      "Quor.Resource.ResourceManager",
      "Quor.Resource.Scenes.SceneManager",
      "Quor.SocketDriver",
      "Quor.Utils.Common",
      "Quor.Utils.DeviceUtils",
      "Quor.Utils.FileUtils",
      "Quor.Utils.GraphicUtils",
      "Quor.Utils.MathUtils",
      "Quor.Utils.NetworkManager",
      "Quor.Utils.EngineUtils",
      "AndroidAssetPlugin",
  };
  return kTypes;
}

std::vector<std::string_view> OwnTypeNames() {
  std::vector<std::string_view> names;
  auto add = [&](std::string_view n) {
    if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  for (const LuaExportList& list : Lists()) {
    for (const LuaExportType& t : list.luaCallCSharp)
      if (t.origin == LuaExportOrigin::Own) add(t.name);
    for (const LuaExportType& t : list.csharpCallLua)
      if (t.origin == LuaExportOrigin::Own) add(t.name);
  }
  for (const LuaMarkedType& m : MarkedTypes()) add(m.name);
  for (std::string_view n : GeneratedOwnTypes()) add(n);
  return names;
}

}  // namespace LuaExportManifest
