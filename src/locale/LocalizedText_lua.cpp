#include "locale/LocalizedText.h"
#include "locale/LuaFormatArgs.h"
#include "platform/lua/LuaBind.h"

namespace {
using Oskrel::Locale::FormatArgs;
using platform::lua::LuaTable;
using platform::lua::LuaValue;

// Nil is no arguments; a list keeps every element in order.
std::optional<FormatArgs> ArgsFrom(const LuaTable& t) {
  if (t.IsNull()) return std::nullopt;
  return Oskrel::Locale::ToFormatArgs(t);
}
}  // namespace

QUOR_LUA_BINDING(OskrelLocaleLocalizedText) {
  using Oskrel::Locale::LocalizedText;
  Class<LocalizedText>("Oskrel.Locale.LocalizedText")
      .Property("Key", &LocalizedText::Key, &LocalizedText::SetKey)
      .Property(
          "Args",
          [](const LocalizedText& t) -> std::optional<std::vector<LuaValue>> {
            if (!t.Args()) return std::nullopt;
            std::vector<LuaValue> out;
            for (const auto& a : *t.Args()) out.push_back(Oskrel::Locale::ToLuaValue(a));
            return out;
          },
          [](LocalizedText& t, const LuaTable& args) { t.SetArgs(ArgsFrom(args)); })
      .Method("Format", [](LocalizedText& t, const LuaValue& key, const LuaTable& args) {
        t.Format(Oskrel::Locale::ToFormatArg(key), ArgsFrom(args));
      });
}
