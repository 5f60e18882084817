#include "core/LuaGenTweenTypes.h"

namespace {

using O = LuaExportOrigin;

constexpr LuaExportType kLuaCallCSharp[] = {
    {"TweenExtendIgnoreTimeScale"},
    {"", O::Library,
     "tweening library: static entry points, shortcut extensions, modules (audio, physics, 2D "
     "physics, sprites, UI, engine-version features, utilities), tween, tweener and sequence "
     "types and their extensions, enumerations, plug-ins, options, paths, easing, core "
     "utilities, the generic core tweener of 3-vectors",
     81},
};

constexpr LuaExportType kCSharpCallLua[] = {
    {"", O::Library, "tweening library: callback without arguments"},
    {"", O::Library, "tweening library: callback with an int"},
    {"", O::Library, "tweening library: easing function"},
    {"", O::Library, "tweening library: float getter"},
    {"", O::Library, "tweening library: 3-vector setter"},
};

}  // namespace

constinit const std::span<const LuaExportType> LuaGenTweenTypes::LuaCallCSharp{kLuaCallCSharp};
constinit const std::span<const LuaExportType> LuaGenTweenTypes::CSharpCallLua{kCSharpCallLua};
