#include "mvvm/watcher/ImageOutlineControl.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(GlobalImageOutlineControl) {
  using C = ::ImageOutlineControl;
  Class<C>("ImageOutlineControl")
      .Field("color", &C::color)
      .Field("duration", &C::duration)
      .Field("width", &C::width)
      .Field("alpha", &C::alpha)
      .Field("ease", &C::ease)
      .Field("loopType", &C::loopType)
      .Field("openUpdate", &C::openUpdate)
      .Method("OnValueChanged", &C::OnValueChanged);
}
