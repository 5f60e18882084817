#include "mvvm/watcher/VisibilityWatchers.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelVisibilityWatchers) {
  using namespace Oskrel::MVVM::Watcher;
  Class<ObjectActiveWatcher>("Oskrel.MVVM.Watcher.ObjectActiveWatcher")
      .Method("OnValueChanged", &ObjectActiveWatcher::OnValueChanged);
  Class<InvertedActiveWatcher>("Oskrel.MVVM.Watcher.InvertedActiveWatcher")
      .Field("InvertObject", &InvertedActiveWatcher::InvertObject)
      .Method("OnValueChanged", &InvertedActiveWatcher::OnValueChanged);
  Class<MultipleActiveWatcher>("Oskrel.MVVM.Watcher.MultipleActiveWatcher")
      .Field("Objects", &MultipleActiveWatcher::Objects)
      .Method("OnValueChanged", &MultipleActiveWatcher::OnValueChanged);
  Class<BehaviourEnableWatcher>("Oskrel.MVVM.Watcher.BehaviourEnableWatcher")
      .Field("Target", &BehaviourEnableWatcher::Target)
      .Method("OnValueChanged", &BehaviourEnableWatcher::OnValueChanged);
}
