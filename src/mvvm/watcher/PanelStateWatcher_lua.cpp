#include "mvvm/watcher/PanelStateWatcher.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelPanelStateWatcher) {
  using Oskrel::MVVM::Watcher::PanelStateWatcher;
  Class<PanelStateWatcher>("Oskrel.MVVM.Watcher.PanelStateWatcher")
      .StaticField("Offset", &PanelStateWatcher::Offset)
      .Event("OnEnter", &PanelStateWatcher::OnEnter)
      .Event("OnLeave", &PanelStateWatcher::OnLeave)
      .Event("OnHide", &PanelStateWatcher::OnHide)
      .Method("OnValueChanged", &PanelStateWatcher::OnValueChanged);
}
