#pragma once
// Script values as format arguments and back: integers stay integers, so
// a 5 from a script formats as "5".

#include "locale/CompositeFormat.h"
#include "platform/lua/LuaBind.h"
#include "platform/lua/LuaValue.h"

namespace Oskrel::Locale {

inline FormatArg ToFormatArg(const platform::lua::LuaValue& v) {
  if (auto* b = v.If<bool>()) return *b;
  if (auto* i = v.If<int64_t>()) return *i;
  if (auto* d = v.If<double>()) return *d;
  if (auto* s = v.If<std::string>()) return *s;
  if (auto* o = v.If<std::shared_ptr<platform::Object>>()) return *o;
  return std::monostate{};  // nil, a table or a function: formatted as null, the empty text
}

// As ToFormatArg, read from the call's arguments in place.
template <int M>
FormatArg FormatArgAt(const platform::lua::VarArgs<M>& args, int i) {
  using platform::lua::ArgKind;
  switch (args.Kind(i)) {
    case ArgKind::Boolean: return args.template Get<bool>(i);
    case ArgKind::Integer: return args.template Get<std::int64_t>(i);
    case ArgKind::Float: return args.template Get<double>(i);
    case ArgKind::String: return std::string(args.template Get<std::string_view>(i));
    case ArgKind::Userdata: return ToFormatArg(args.template Get<platform::lua::LuaValue>(i));
    default: return std::monostate{};
  }
}

inline FormatArgs ToFormatArgs(const platform::lua::LuaTable& t) {
  FormatArgs out;
  if (t.IsNull()) return out;
  for (const auto& v : t.ToList<platform::lua::LuaValue>()) out.push_back(ToFormatArg(v));
  return out;
}

inline platform::lua::LuaValue ToLuaValue(const FormatArg& a) {
  using platform::lua::LuaValue;
  return std::visit(
      [](const auto& x) -> LuaValue {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, std::monostate>) return LuaValue();
        else return LuaValue(x);
      },
      a);
}

}  // namespace Oskrel::Locale
