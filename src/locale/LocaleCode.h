#pragma once

#include <string>

namespace Oskrel::Locale {

// Locale code of the engine's system-language index (0 Afrikaans .. 43
// Hindi); "en" for anything outside the table.
class LocaleCode {
 public:
  static std::string GetCode(int language);
};

}  // namespace Oskrel::Locale
