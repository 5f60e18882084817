#include "mvvm/watcher/SliderScrollWatchers.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelSliderScrollWatchers) {
  using namespace Oskrel::MVVM::Watcher;
  using P = ProgressBarValueWatcher;
  Class<P>("Oskrel.MVVM.Watcher.ProgressBarValueWatcher")
      .Field("openTween", &P::openTween)
      .Field("duration", &P::duration)
      .Field("easeType", &P::easeType)
      .Field("killComplete", &P::killComplete)
      .Field("updateType", &P::updateType)
      .Field("ignoreEngineTimeScale", &P::ignoreEngineTimeScale)
      .Method("OnValueChanged", &P::OnValueChanged);
  Class<ScrollRectAxisWatcher>("Oskrel.MVVM.Watcher.ScrollRectAxisWatcher")
      .Method("OnValueChanged", &ScrollRectAxisWatcher::OnValueChanged);
  Class<SliderMaxValueWatcher>("Oskrel.MVVM.Watcher.SliderMaxValueWatcher")
      .Field("onValueChanged", &SliderMaxValueWatcher::onValueChanged)
      .Method("OnValueChanged", &SliderMaxValueWatcher::OnValueChanged);
}
