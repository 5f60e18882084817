#pragma once
// The scripts' whole view of the host, as data: the three export lists, the
// marks some types carry instead of a list entry, and the further own types
// the generated wrappers cover. C++ has no reflection, so these lists are the
// checklist the binding registry is held against.

#include <span>
#include <string_view>
#include <vector>

enum class LuaExportOrigin {
  Own,      // a type of this program
  Engine,   // a type of the engine (its substitute in platform/)
  Library,  // a type of a third-party package (its substitute in platform/)
};

// One entry of a list. Third-party entries the lists describe without naming
// have an empty name and say what they stand for in role.
struct LuaExportType {
  std::string_view name;
  LuaExportOrigin origin = LuaExportOrigin::Own;
  std::string_view role = {};
  int count = 1;  // how many types the entry stands for (a whole library's set)
};

// A member the generated wrappers leave out.
struct LuaExportMember {
  std::string_view type;  // the owning type, described by its role
  std::string_view member;
  LuaExportOrigin origin;
};

struct LuaExportList {
  std::string_view owner;  // the configuration class
  std::span<const LuaExportType> luaCallCSharp;
  std::span<const LuaExportType> csharpCallLua;
  std::span<const LuaExportMember> blackList;
};

enum LuaExportMark : unsigned {
  kLuaExportMark = 1u << 0,      // exported like a listed type
  kLuaReflectionMark = 1u << 1,  // also reached through reflection
  kLuaDelegateMark = 1u << 2,    // a delegate type Lua functions implement
};

struct LuaMarkedType {
  std::string_view name;
  unsigned marks;
};

namespace LuaExportManifest {

// CustomLuaGenCfg, LuaGenTweenTypes, LuaGenOskrelTypes, in that order.
std::span<const LuaExportList> Lists();
std::span<const LuaMarkedType> MarkedTypes();
// Own classes the generated wrappers cover beyond the lists.
std::span<const std::string_view> GeneratedOwnTypes();
// Every named own type of the lists, the marks and the further classes, each
// once (a type listed twice is registered once), in manifest order.
std::vector<std::string_view> OwnTypeNames();

}  // namespace LuaExportManifest
