#pragma once
// The current locale: its code, its string table and its font, for the
// whole run (it survives restarts of the Lua environment). Locale files
// are text assets "i18n/" + code holding one flat JSON object of texts;
// the font is the asset "Fonts/" + the file's "fontName".

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "locale/CompositeFormat.h"
#include "platform/Asset.h"
#include "platform/Delegate.h"

namespace Oskrel::Locale {

class Localization {
 public:
  static constexpr const char* kDefaultFontName = "fEN/PassionOne-Regular";

  Localization() = delete;

  // Raised after every successful load, handlers in subscription order.
  static inline platform::Event<void()> OnLocalize;

  // "" until a locale loaded.
  static const std::string& LocaleCode();
  // A code other than the loaded one loads it; the same code does nothing.
  static void SetLocaleCode(const std::string& code);
  static bool Ready();
  static const std::shared_ptr<platform::Asset>& LocaleFont();

  // Loads the current code again (nothing before the first load).
  static bool Reload();
  // Loads this code whether or not it is the current one.
  static bool Reload(const std::string& code);

  static std::string LocaleFile(const std::string& localeCode) { return "i18n/" + localeCode; }

  // A locale file's text as its table: a flat object of texts and nulls
  // (blank text is an empty locale); null with the reason for anything else.
  // Looked up on every text a script shows; never walked in order.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Table = std::unordered_map<std::string, std::optional<std::string>, KeyHash, std::equal_to<>>;
  static std::optional<Table> ParseTable(std::string_view text, std::string& why);

  static bool TryGet(const std::string& key, std::string& value);
  // Null when the key is missing or nothing is loaded.
  static std::optional<std::string> Get(const std::string& key);
  // The text formatted with the arguments. A text whose placeholders do not
  // fit the arguments is logged and returned unformatted.
  static std::optional<std::string> Get(std::string_view key, const FormatArgs& args);
  // Get's text without a copy: it stays valid until the next load.
  static std::optional<std::string_view> Find(std::string_view key);
  // Get(key, args) into `out` (replaced, its storage reused); false, with
  // `out` left as it was, where Get gives null.
  static bool Format(std::string_view key, std::span<const FormatArg> args, std::string& out);

  // Back to the empty state (tests).
  static void ResetForTests();

 private:
  static bool LoadLocaleFile(const std::string& code);
};

}  // namespace Oskrel::Locale
