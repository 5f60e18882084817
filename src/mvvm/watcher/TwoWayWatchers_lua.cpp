#include "mvvm/watcher/TwoWayWatchers.h"
#include "mvvm/watcher/WatcherFields.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelMVVMWatcherTwoWay) {
  using namespace Oskrel::MVVM::Watcher;
  Class<DropdownValueWatcher>("Oskrel.MVVM.Watcher.DropdownValueWatcher")
      .Method("OnValueChanged", &DropdownValueWatcher::OnValueChanged)
      .Field("OnViewChanged", OnViewChangedOf<DropdownValueWatcher>());
  Class<HpSliderValueWatcher>("Oskrel.MVVM.Watcher.HpSliderValueWatcher")
      .Method("OnValueChanged", &HpSliderValueWatcher::OnValueChanged)
      .Field("OnViewChanged", OnViewChangedOf<HpSliderValueWatcher>());
  Class<InputFieldValueWatcher>("Oskrel.MVVM.Watcher.InputFieldValueWatcher")
      .Method("OnValueChanged", &InputFieldValueWatcher::OnValueChanged)
      .Field("OnViewChanged", OnViewChangedOf<InputFieldValueWatcher>());
  Class<MeshInputFieldValueWatcher>("Oskrel.MVVM.Watcher.MeshInputFieldValueWatcher")
      .Method("OnValueChanged", &MeshInputFieldValueWatcher::OnValueChanged)
      .Field("OnViewChanged", OnViewChangedOf<MeshInputFieldValueWatcher>());
  Class<SliderValueWatcher>("Oskrel.MVVM.Watcher.SliderValueWatcher")
      .Method("OnValueChanged", &SliderValueWatcher::OnValueChanged)
      .Field("OnViewChanged", OnViewChangedOf<SliderValueWatcher>());
  Class<ToggleValueWatcher>("Oskrel.MVVM.Watcher.ToggleValueWatcher")
      .Method("OnValueChanged", &ToggleValueWatcher::OnValueChanged)
      .Field("OnViewChanged", OnViewChangedOf<ToggleValueWatcher>());
}
