#include "locale/LocalizedImage.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelLocaleLocalizedImage) {
  using Oskrel::Locale::LocalizedImage;
  Class<LocalizedImage>("Oskrel.Locale.LocalizedImage").Property("Key", &LocalizedImage::Key, &LocalizedImage::SetKey);
}
