#include "platform/lua/LuaBind.h"
#include "richtext/RichTextScroll.h"

QUOR_LUA_BINDING(RichTextScroll) {
  using T = RichTextScroll;
  Class<T>("RichTextScroll")
      .Property("Text", &T::Text, &T::SetText)
      .Field("target", &T::target)
      .Field("mask", &T::mask)
      .Field("loop", &T::loop)
      .Field("interval", &T::interval)
      .Field("speed", &T::speed)
      .Field("loopType", &T::loopType)
      .Field("ease", &T::ease)
      .Field("ignoreTimeScale", &T::ignoreTimeScale)
      .Field("onTweenStepComplete", &T::onTweenStepComplete)
      .Field("onTweenComplete", &T::onTweenComplete)
      .Field("onComplete", &T::onComplete);
}
