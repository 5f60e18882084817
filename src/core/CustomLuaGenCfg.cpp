#include "core/CustomLuaGenCfg.h"

namespace {

using O = LuaExportOrigin;

constexpr LuaExportType kLuaCallCSharp[] = {
    {"GateConfig"},
    {"", O::Engine, "render pipeline: per-camera data"},
    {"IAPManager"},
    {"SDKAgent"},
    {"CameraController"},
    {"", O::Library, "analytics client: API class"},
    {"Oskrel.NetworkManager"},
    {"RotationFollow"},
    {"ShakeLight"},
    {"HUDLifebar"},
    {"HUDCombatText"},
    {"GhostShadow"},
    {"HangPoint"},
    {"HangPointActor"},
    {"HangPointBullet"},
    {"HangPointLight"},
    {"HangPointMap"},
    {"HangPointGVGMap"},
    {"HangPointGVGLink"},
    {"HangPointGVGPoint"},
    {"HangPointFortress"},
    {"HangPointGrid"},
    {"HangPointGVGCityBar"},
    {"Quor.Utils.FPS"},
    {"Fendo.UIFollowTarget"},
    {"Fendo.UIFollowTargetWatcher"},
    {"Fendo.UIFollowCameraWatcher"},
    {"Quor.SkeletonAnimPlayer"},
    {"EditBuyMoveItem"},
    {"ImageBlink"},
    {"ImageOutlineControl"},
    {"Quor.ImageStateColorWatcher"},
    {"Quor.HollowCircleMask"},
    {"Quor.HollowOutMask"},
    {"Quor.UIGestureDetection"},
    {"", O::Library, "Bezier path package: end-of-path mode"},
    {"", O::Library, "Bezier path package: path component"},
    {"", O::Library, "rich-text mesh renderer: text component"},
    {"", O::Library, "rich-text mesh renderer: data asset"},
    {"TextNumberScroll"},
    {"LookAtCamera"},
    {"UIButton"},
    {"UILineControl"},
};

constexpr LuaExportType kCSharpCallLua[] = {
    {"", O::Engine, "action taking a physics raycast hit"},
    {"", O::Library, "action taking a skeletal-animation track entry"},
    {"Hyperlink.ClickLinkEvent"},
};

// Inspector- and editor-only members, which a running game does not have.
constexpr LuaExportMember kBlackList[] = {
    {"rich-text mesh renderer: text component", "inspector-only member", O::Library},
    {"material", "test whether a property is locked by an ancestor", O::Engine},
    {"material", "set a property lock", O::Engine},
    {"material", "revert a property override", O::Engine},
    {"material", "parent test of material variants", O::Engine},
};

}  // namespace

constinit const std::span<const LuaExportType> CustomLuaGenCfg::LuaCallCSharp{kLuaCallCSharp};
constinit const std::span<const LuaExportType> CustomLuaGenCfg::CSharpCallLua{kCSharpCallLua};
constinit const std::span<const LuaExportMember> CustomLuaGenCfg::BlackList{kBlackList};
