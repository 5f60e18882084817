#include "core/utils/SystemExtend.h"
#include "platform/lua/LuaBind.h"

namespace {

using platform::lua::LuaFunction;
using platform::lua::LuaTable;
using platform::lua::LuaValue;

bool Accepts(const LuaFunction& match, const LuaValue& e) {
  auto r = match.Call(e);
  if (r.empty() || r[0].IsNil()) return false;
  const bool* b = r[0].If<bool>();
  return !b || *b;
}

// The generic helpers over Lua arrays (1, 2, 3 ... to the first nil);
// a nil array reads as empty.
std::vector<LuaValue> Elements(const std::optional<LuaTable>& array) {
  return array ? array->ToList<LuaValue>() : std::vector<LuaValue>{};
}

}  // namespace

QUOR_LUA_BINDING(SystemExtend) {
  using Opt = std::optional<LuaTable>;
  Class<SystemExtend>("SystemExtend")
      .Static("ToByte", &SystemExtend::ToByte)
      .Static("ToInt32", &SystemExtend::ToInt32)
      .Static("ToInt64", &SystemExtend::ToInt64)
      .Static("ToFloat", &SystemExtend::ToFloat)
      .Static("GetFileRelativePath", &SystemExtend::GetFileRelativePath)
      .Static("GetDirRelativePath", &SystemExtend::GetDirRelativePath)
      .Static("GetRelativePath", &SystemExtend::GetRelativePath)
      .Static("Connect", &SystemExtend::Connect)
      // Attributes as a table of name -> value.
      .Static("HaveAttr",
              [](const LuaTable& attributes, const std::string& name) {
                XmlAttributeCollection list;
                for (auto& [n, v] : attributes.ToDictionary()) list.push_back({n, v});
                return SystemExtend::HaveAttr(list, name);
              })
      .Static("Find",
              [](const Opt& array, const LuaFunction& match) {
                return SystemExtend::Find(Elements(array), [&](const LuaValue& e) { return Accepts(match, e); });
              })
      .Static("FindAll",
              [](const Opt& array, const LuaFunction& match) {
                return SystemExtend::FindAll(Elements(array), [&](const LuaValue& e) { return Accepts(match, e); });
              })
      .Static("ForEach",
              [](const Opt& sequence, const LuaFunction& action) {
                SystemExtend::ForEach(Elements(sequence), [&](const LuaValue& e) { action.Call(e); });
              })
      // The queue is a Lua array: its first element is taken off the front.
      .Static("TryDequeue",
              [](const LuaTable& queue, LuaValue& result) {
                size_t n = queue.Length();
                if (n == 0) {
                  result = LuaValue();
                  return false;
                }
                result = queue.Get<LuaValue>(int64_t{1});
                for (size_t i = 1; i < n; ++i)
                  queue.Set(static_cast<int64_t>(i), queue.Get<LuaValue>(static_cast<int64_t>(i + 1)));
                queue.Set(static_cast<int64_t>(n), LuaValue());
                return true;
              })
      // The enumeration is its class table (CS.Ns.Mode): a text is a member
      // name (case-sensitive) or a number; anything else gives 0.
      .Static("ToEnumArray",
              [](const std::optional<std::vector<std::string>>& texts, const LuaTable& enumType) {
                std::vector<int64_t> out;
                if (!texts) return out;
                for (const std::string& text : *texts) {
                  LuaValue member = enumType.Get<LuaValue>(text);
                  if (const int64_t* v = member.If<int64_t>()) {
                    out.push_back(*v);
                    continue;
                  }
                  try {
                    out.push_back(SystemExtend::ToInt64(text));
                  } catch (const std::exception&) {
                    out.push_back(0);
                  }
                }
                return out;
              })
      // Null, or an engine object that has been destroyed; any other value is not null.
      .Static("IsNull",
              [](const platform::lua::LuaValue& v) {
                const auto* o = v.If<std::shared_ptr<platform::Object>>();
                return v.IsNil() || (o && SystemExtend::IsNull(*o));
              });
}
