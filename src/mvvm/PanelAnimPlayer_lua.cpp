#include "mvvm/PanelAnimPlayer.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelPanelAnimPlayer) {
  using Oskrel::PanelAnimPlayer;
  using Clip = std::shared_ptr<platform::AnimationClip>;
  Class<PanelAnimPlayer>("Oskrel.PanelAnimPlayer")
      .Property(
          "EnterClip", [](const PanelAnimPlayer& p) { return p.EnterClip; },
          [](PanelAnimPlayer& p, const Clip& clip) { p.SetEnterClip(clip); })
      .Property(
          "LeaveClip", [](const PanelAnimPlayer& p) { return p.LeaveClip; },
          [](PanelAnimPlayer& p, const Clip& clip) { p.SetLeaveClip(clip); });
}
