#include "mvvm/watcher/TwoWayWatchers.h"

namespace Oskrel::MVVM::Watcher {

#define QUOR_TWO_WAY_DESCRIBE(W, Control)                       \
  void W::Describe(platform::TypeBuilder<W>& b) {               \
    b.DisallowMultiple().Requires<Control>();                   \
    DescribeTarget(b);                                          \
  }

QUOR_TWO_WAY_DESCRIBE(DropdownValueWatcher, platform::Dropdown)
QUOR_TWO_WAY_DESCRIBE(HpSliderValueWatcher, HpSlider)
QUOR_TWO_WAY_DESCRIBE(InputFieldValueWatcher, platform::InputField)
QUOR_TWO_WAY_DESCRIBE(MeshInputFieldValueWatcher, platform::MeshInputField)
QUOR_TWO_WAY_DESCRIBE(SliderValueWatcher, platform::Slider)
QUOR_TWO_WAY_DESCRIBE(ToggleValueWatcher, platform::Toggle)

#undef QUOR_TWO_WAY_DESCRIBE

}  // namespace Oskrel::MVVM::Watcher
