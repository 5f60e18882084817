#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/CustomLuaGenCfg.h"
#include "core/LuaExportLists.h"
#include "core/LuaGenOskrelTypes.h"
#include "core/LuaGenTweenTypes.h"

namespace {

int Types(std::span<const LuaExportType> list) {
  int n = 0;
  for (const LuaExportType& t : list) n += t.count;
  return n;
}

int Own(std::span<const LuaExportType> list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const LuaExportType& t) {
    return t.origin == LuaExportOrigin::Own;
  }));
}

TEST(LuaExportLists, SizesAndOrders) {
  struct Case {
    std::string_view owner;
    int luaCallCSharp, own, csharpCallLua, blackList;
    std::string_view first, last;
  };
  const Case cases[] = {
      {"CustomLuaGenCfg", 43, 37, 3, 5, "GateConfig", "UILineControl"},
      {"LuaGenTweenTypes", 82, 1, 5, 0, "TweenExtendIgnoreTimeScale", ""},
      {"LuaGenOskrelTypes", 114, 114, 3, 0, "Oskrel.NetworkManager", "Oskrel.Crypto.RC4"},
  };
  auto lists = LuaExportManifest::Lists();
  ASSERT_EQ(lists.size(), std::size(cases));
  for (size_t i = 0; i < lists.size(); ++i) {
    const Case& c = cases[i];
    const LuaExportList& l = lists[i];
    EXPECT_EQ(l.owner, c.owner);
    EXPECT_EQ(Types(l.luaCallCSharp), c.luaCallCSharp) << c.owner;
    EXPECT_EQ(Own(l.luaCallCSharp), c.own) << c.owner;
    EXPECT_EQ(Types(l.csharpCallLua), c.csharpCallLua) << c.owner;
    EXPECT_EQ(l.blackList.size(), static_cast<size_t>(c.blackList)) << c.owner;
    EXPECT_EQ(l.luaCallCSharp.front().name, c.first) << c.owner;
    EXPECT_EQ(l.luaCallCSharp.back().name, c.last) << c.owner;
    for (const LuaExportType& t : l.luaCallCSharp) {
      // Own types are named; third-party ones say what they stand for.
      if (t.origin == LuaExportOrigin::Own)
        EXPECT_FALSE(t.name.empty()) << c.owner;
      else
        EXPECT_FALSE(t.role.empty()) << c.owner;
    }
  }
  EXPECT_EQ(CustomLuaGenCfg::LuaCallCSharp[1].origin, LuaExportOrigin::Engine);
  EXPECT_EQ(LuaGenOskrelTypes::CSharpCallLua[2].name, "Oskrel.VirtualScrollView.IDataSource");
  EXPECT_EQ(LuaGenTweenTypes::LuaCallCSharp[1].count, 81);
}

TEST(LuaExportLists, OwnTypesAreListedOnce) {
  std::vector<std::string_view> names = LuaExportManifest::OwnTypeNames();
  // 37 + 1 + 114 listed (one twice), 1 + 3 bridged, 3 marked, 16 further classes.
  EXPECT_EQ(names.size(), 37u + 1 + 114 - 1 + 1 + 3 + 3 + 16);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Oskrel.NetworkManager"), 1);
  auto has = [&](std::string_view n) { return std::find(names.begin(), names.end(), n) != names.end(); };
  for (std::string_view n : {"Quor.Main", "EngineExtend", "Quor.LuaModule.FuncBool", "AndroidAssetPlugin",
                             "Quor.Utils.NetworkManager", "Hyperlink.ClickLinkEvent", "Fendo.UIFollowTarget"})
    EXPECT_TRUE(has(n)) << n;
  auto marked = LuaExportManifest::MarkedTypes();
  EXPECT_EQ(marked[0].marks, kLuaExportMark | kLuaReflectionMark);
  EXPECT_EQ(marked[2].marks, kLuaDelegateMark);
}

}  // namespace
