#include "locale/LocaleCode.h"
#include "locale/Localization.h"
#include "locale/LuaFormatArgs.h"
#include "platform/lua/LuaBind.h"

namespace {
using Oskrel::Locale::FormatArg;
using Oskrel::Locale::FormatArgAt;
using Oskrel::Locale::ToFormatArgs;
}  // namespace

QUOR_LUA_BINDING(OskrelLocale) {
  using Oskrel::Locale::Localization;
  Class<Localization>("Oskrel.Locale.Localization")
      .StaticProperty(
          "LocaleCode",
          []() -> std::optional<std::string> {
            if (!Localization::Ready()) return std::nullopt;
            return Localization::LocaleCode();
          },
          [](const std::string& code) { Localization::SetLocaleCode(code); })
      .StaticProperty("Ready", [] { return Localization::Ready(); })
      .StaticProperty("LocaleFont", [] { return Localization::LocaleFont(); })
      .Static("Reload", [] { return Localization::Reload(); })
      .Static("Reload", [](const std::string& code) { return Localization::Reload(code); })
      .Static("LocaleFile", &Localization::LocaleFile)
      .Static("TryGet", [](const std::string& key, std::string& value) { return Localization::TryGet(key, value); })
      // Get(key) leaves the text unformatted; Get(key, ...) formats with up
      // to eight arguments, Get(key, {...}) with the array's elements.
      // The plain form first: most calls pass only the key. The key and the
      // arguments are read in place, the text pushed straight from the table.
      .Static("Get", [](std::string_view key) { return Localization::Find(key); })
      .Static("Get",
              [](std::string_view key, platform::lua::VarArgs<8> rest) -> std::optional<std::string_view> {
                int n = rest.size();
                while (n > 0 && rest.Kind(n - 1) == platform::lua::ArgKind::Nil) --n;
                if (n == 0) return Localization::Find(key);
                // The result is copied into Lua before anything can call here again.
                static thread_local std::string formatted;
                bool found;
                if (n == 1 && rest.Kind(0) == platform::lua::ArgKind::Table) {
                  // One table is the argument array itself, as Get(key, {a, b}).
                  found = Localization::Format(key, ToFormatArgs(rest.Get<platform::lua::LuaTable>(0)), formatted);
                } else {
                  FormatArg args[decltype(rest)::kMaxCount];
                  for (int i = 0; i < n; ++i) args[i] = FormatArgAt(rest, i);
                  found = Localization::Format(key, std::span<const FormatArg>(args, n), formatted);
                }
                if (!found) return std::nullopt;
                return std::string_view(formatted);
              })
      .StaticEvent("OnLocalize", &Localization::OnLocalize);

  Class<Oskrel::Locale::LocaleCode>("Oskrel.Locale.LocaleCode").Static("GetCode", &Oskrel::Locale::LocaleCode::GetCode);
}
