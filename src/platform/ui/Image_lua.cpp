#include "platform/lua/LuaBind.h"
#include "platform/ui/Image.h"

QUOR_LUA_BINDING(EngineUIImage) {
  using platform::Image;
  Class<Image>("Engine.UI.Image")
      .Property("sprite", &Image::sprite, &Image::SetSprite)
      .Property("overrideSprite", &Image::overrideSprite, &Image::SetOverrideSprite)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}
