#include "locale/LocaleCode.h"
#include "locale/Localization.h"
#include "locale/LuaFormatArgs.h"
#include "platform/lua/LuaBind.h"

namespace {
using Oskrel::Locale::FormatArg;
using Oskrel::Locale::ToFormatArg;
using platform::lua::LuaValue;
}  // namespace

QUOR_LUA_BINDING(OskrelLocale) {
  using Oskrel::Locale::Localization;
  using Opt = std::optional<LuaValue>;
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
      // The plain form first: most calls pass only the key.
      // The key is read in place and the plain text pushed straight from the table.
      .Static("Get", [](std::string_view key) { return Localization::Find(key); })
      .Static("Get",
              [](std::string_view key, Opt a0, Opt a1, Opt a2, Opt a3, Opt a4, Opt a5, Opt a6, Opt a7) {
                const Opt* given[] = {&a0, &a1, &a2, &a3, &a4, &a5, &a6, &a7};
                size_t n = 0;
                for (size_t i = 0; i < 8; ++i)
                  if (given[i]->has_value()) n = i + 1;
                if (n == 0) return Localization::Get(std::string(key));
                Oskrel::Locale::FormatArgs args;
                args.reserve(n);
                // One table is the argument array itself, as Get(key, {a, b}).
                const auto* array = n == 1 ? a0->If<platform::lua::LuaTable>() : nullptr;
                if (array) {
                  for (const LuaValue& v : array->ToList<LuaValue>()) args.push_back(ToFormatArg(v));
                } else {
                  for (size_t i = 0; i < n; ++i)
                    args.push_back(given[i]->has_value() ? ToFormatArg(**given[i]) : FormatArg{});
                }
                return Localization::Get(key, args);
              })
      .StaticEvent("OnLocalize", &Localization::OnLocalize);

  Class<Oskrel::Locale::LocaleCode>("Oskrel.Locale.LocaleCode").Static("GetCode", &Oskrel::Locale::LocaleCode::GetCode);
}
