#include "platform/lua/LuaBind.h"
#include "uigraphics/TextNumberScroll.h"

QUOR_LUA_BINDING(TextNumberScroll) {
  using T = TextNumberScroll;
  using E = T::EasingType;
  Class<T>("TextNumberScroll")
      .Method("Scroll", &T::Scroll)
      .Method("StopScroll", &T::StopScroll)
      .Method("GetValue", &T::GetValue)
      .Method("SetValue", &T::SetValue)
      .Field("floatCount", &T::floatCount)
      .Field("duration", &T::duration)
      .Field("easing", &T::easing)
      .Field("onceAudio", &T::onceAudio)
      .Field("scrollAudio", &T::scrollAudio)
      .Field("onScrollEnd", &T::onScrollEnd);
  Enum<E>("TextNumberScroll.EasingType")
      .Value("Linear", E::Linear)
      .Value("InQuad", E::InQuad).Value("OutQuad", E::OutQuad).Value("InOutQuad", E::InOutQuad)
      .Value("InCubic", E::InCubic).Value("OutCubic", E::OutCubic).Value("InOutCubic", E::InOutCubic)
      .Value("InQuart", E::InQuart).Value("OutQuart", E::OutQuart).Value("InOutQuart", E::InOutQuart)
      .Value("InQuint", E::InQuint).Value("OutQuint", E::OutQuint).Value("InOutQuint", E::InOutQuint)
      .Value("InSine", E::InSine).Value("OutSine", E::OutSine).Value("InOutSine", E::InOutSine)
      .Value("InExpo", E::InExpo).Value("OutExpo", E::OutExpo).Value("InOutExpo", E::InOutExpo)
      .Value("InCirc", E::InCirc).Value("OutCirc", E::OutCirc).Value("InOutCirc", E::InOutCirc)
      .Value("InBack", E::InBack).Value("OutBack", E::OutBack).Value("InOutBack", E::InOutBack)
      .Value("InElastic", E::InElastic).Value("OutElastic", E::OutElastic).Value("InOutElastic", E::InOutElastic)
      .Value("InBounce", E::InBounce).Value("OutBounce", E::OutBounce).Value("InOutBounce", E::InOutBounce);
}
