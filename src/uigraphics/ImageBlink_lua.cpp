#include "platform/lua/LuaBind.h"
#include "uigraphics/ImageBlink.h"

QUOR_LUA_BINDING(ImageBlink) {
  Class<ImageBlink>("ImageBlink")
      .Field("image", &ImageBlink::image)
      .Field("blinkColor", &ImageBlink::blinkColor)
      .Field("blinkTime", &ImageBlink::blinkTime)
      .Field("blinkCount", &ImageBlink::blinkCount)
      .Field("ignoreTimeScale", &ImageBlink::ignoreTimeScale)
      .Method("Blink", &ImageBlink::Blink);
}
