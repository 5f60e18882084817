#include "locale/Localization.h"

namespace Oskrel::Locale {

namespace {
struct State {
  std::string code;
  std::map<std::string, std::string> table;
  bool loaded = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

const std::string& Localization::LocaleCode() { return S().code; }
void Localization::SetLocaleCode(const std::string& code) { Load(code); }
void Localization::Reload(const std::string& code) { Load(code); }
bool Localization::Loaded() { return S().loaded; }

void Localization::Load(const std::string& code) {
  S().code = code;
  S().table.clear();
  S().loaded = false;
}

std::string Localization::Get(const std::string& key) {
  auto it = S().table.find(key);
  return it == S().table.end() ? key : it->second;
}

}  // namespace Oskrel::Locale
