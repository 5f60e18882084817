#include "mvvm/watcher/ControlWatchers.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelControlWatchers) {
  using namespace Oskrel::MVVM::Watcher;
  Class<AnimatorPlayWatcher>("Oskrel.MVVM.Watcher.AnimatorPlayWatcher")
      .Method("OnValueChanged", &AnimatorPlayWatcher::OnValueChanged);
  Class<GraphicWatcher>("Oskrel.MVVM.Watcher.GraphicWatcher")
      .Method("OnValueChanged", &GraphicWatcher::OnValueChanged);
  Class<InteractableWatcher>("Oskrel.MVVM.Watcher.InteractableWatcher")
      .Method("OnValueChanged", &InteractableWatcher::OnValueChanged);
  Class<MaterialWatcher>("Oskrel.MVVM.Watcher.MaterialWatcher")
      .Field("oriMaterial", &MaterialWatcher::oriMaterial)
      .Field("material", &MaterialWatcher::material)
      .Method("OnValueChanged", &MaterialWatcher::OnValueChanged);
}
