#include "locale/LocaleCode.h"

#include <array>

namespace Oskrel::Locale {

namespace {
// Index order of the engine's system languages. 42 is "Unknown" and 43
// "Hindi"; neither has a locale of its own.
constexpr std::array<const char*, 44> kCodes = {
    "af", "ar", "eu", "be", "bg", "ca", "zh-CN", "cs", "da", "nl", "en",      "et",      "fo", "fi", "fr",
    "de", "el", "he", "hu", "is", "id", "it",    "ja", "ko", "lv", "lt",      "no",      "pl", "pt", "ro",
    "ru", "hr", "sk", "sl", "es", "sv", "th",    "tr", "uk", "vi", "zh-hans", "zh-hant", "en", "en",
};
}  // namespace

std::string LocaleCode::GetCode(int language) {
  if (language < 0 || language >= static_cast<int>(kCodes.size())) return "en";
  return kCodes[static_cast<size_t>(language)];
}

}  // namespace Oskrel::Locale
