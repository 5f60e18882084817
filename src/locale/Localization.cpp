#include "locale/Localization.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/ui/Font.h"
#include "resource/ResourceManager.h"

namespace Oskrel::Locale {

namespace {

using Table = Localization::Table;

struct State {
  std::optional<std::string> code;
  std::optional<Table> table;
  std::shared_ptr<platform::Asset> font;
};
State& S() {
  static State s;
  return s;
}

const std::string& Empty() {
  static const std::string e;
  return e;
}

}  // namespace

const std::string& Localization::LocaleCode() { return S().code ? *S().code : Empty(); }

void Localization::SetLocaleCode(const std::string& code) {
  if (S().code && *S().code == code) return;
  LoadLocaleFile(code);
}

bool Localization::Ready() { return S().table.has_value(); }
const std::shared_ptr<platform::Asset>& Localization::LocaleFont() { return S().font; }

bool Localization::Reload() {
  if (!S().code) return false;
  return LoadLocaleFile(*S().code);
}
bool Localization::Reload(const std::string& code) { return LoadLocaleFile(code); }

bool Localization::TryGet(const std::string& key, std::string& value) {
  value.clear();
  if (!S().table) return false;
  auto it = S().table->find(key);
  if (it == S().table->end()) return false;
  value = it->second.value_or("");
  return true;
}

std::optional<std::string> Localization::Get(const std::string& key) {
  if (!S().table) return std::nullopt;
  auto it = S().table->find(key);
  return it == S().table->end() ? std::nullopt : it->second;
}

std::optional<std::string_view> Localization::Find(std::string_view key) {
  if (!S().table) return std::nullopt;
  auto it = S().table->find(key);
  if (it == S().table->end() || !it->second) return std::nullopt;
  return std::string_view(*it->second);
}

std::optional<std::string> Localization::Get(std::string_view key, const FormatArgs& args) {
  if (!S().table) return std::nullopt;
  auto it = S().table->find(key);
  if (it == S().table->end() || !it->second) return std::nullopt;
  const std::string& text = *it->second;  // formatted in place, not copied first
  std::string why;
  auto formatted = CompositeFormat(text, args, &why);
  if (!formatted) {
    platform::Debug::LogError("Localization.Get(\"" + std::string(key) + "\"): bad format string: " + why);
    return text;
  }
  return formatted;
}

std::optional<Table> Localization::ParseTable(std::string_view text, std::string& why) {
  bool blank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
  if (blank) return Table{};
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    why = "not valid JSON";
    return std::nullopt;
  }
  if (!j.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  Table t;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it->is_null()) t[it.key()] = std::nullopt;
    else if (it->is_string()) t[it.key()] = it->get<std::string>();
    else {
      why = "member \"" + it.key() + "\" is not a text";
      return std::nullopt;
    }
  }
  return t;
}

bool Localization::LoadLocaleFile(const std::string& code) {
  const std::string path = LocaleFile(code);
  auto text = Quor::Resource::ResourceManager::LoadText(path);
  if (!text) {
    platform::Debug::LogError("Load locale file " + path + " failed");
    return false;
  }
  std::string why;
  auto table = ParseTable(*text, why);
  if (!table) {
    // The old locale stays: a bad file must not blank every text of the game.
    platform::Debug::LogError("Load locale file " + path + " failed: " + why);
    return false;
  }
  State& s = S();
  s.table = std::move(table);
  s.code = code;

  std::string fontName;
  if (auto it = s.table->find("fontName"); it != s.table->end() && it->second) fontName = *it->second;
  if (fontName.empty()) fontName = kDefaultFontName;
  const std::string fontPath = "Fonts/" + fontName;
  auto asset = std::dynamic_pointer_cast<platform::Asset>(Quor::Resource::ResourceManager::LoadAsset(fontPath));
  if (!asset || !platform::IsFont(asset.get())) {
    platform::Debug::LogError("Load locale file " + fontPath + " failed");
  } else {
    platform::Debug::LogWarning(
        *CompositeFormat("Load locale font {0} succeed:{1}", {fontPath, platform::FontText(*asset)}));
    s.font = std::move(asset);
  }
  OnLocalize.Invoke();
  return true;
}

void Localization::ResetForTests() {
  S() = State{};
  OnLocalize.Clear();
}

}  // namespace Oskrel::Locale
