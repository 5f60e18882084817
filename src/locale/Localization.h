#pragma once
// The current locale: its code and its string table. Locale files are text
// assets "i18n/" + code; until the asset loader serves them no table is
// loaded and Get answers the key itself.

#include <map>
#include <string>

namespace Oskrel::Locale {

class Localization {
 public:
  static const std::string& LocaleCode();
  // Setting the code loads that locale.
  static void SetLocaleCode(const std::string& code);
  // Loads the given code again.
  static void Reload(const std::string& code);
  static std::string Get(const std::string& key);
  static bool Loaded();

 private:
  static void Load(const std::string& code);
};

}  // namespace Oskrel::Locale
