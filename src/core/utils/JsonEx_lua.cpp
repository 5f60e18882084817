#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/utils/JsonEx.h"
#include "platform/Log.h"
#include "platform/lua/JsonStack.h"
#include "platform/lua/LuaBind.h"

namespace {

using Value = JsonEx::Value;

// The element types a script may ask for, by full or simple name (the
// engine's standard-library names); none given means any value.
enum class ElementType { Object, String, Boolean, Byte, Int32, Int64, Single, Double };

std::optional<ElementType> ElementTypeNamed(std::string_view name, const char* operation) {
  static constexpr std::pair<std::string_view, ElementType> kTypes[] = {
      {"System.Object", ElementType::Object}, {"System.String", ElementType::String},
      {"System.Boolean", ElementType::Boolean}, {"System.Byte", ElementType::Byte},
      {"System.Int32", ElementType::Int32},   {"System.Int64", ElementType::Int64},
      {"System.Single", ElementType::Single}, {"System.Double", ElementType::Double},
  };
  constexpr std::string_view kNamespace = "System.";
  for (const auto& [full, type] : kTypes)
    if (name == full || name == full.substr(kNamespace.size())) return type;
  platform::Debug::LogError(std::string("JsonEx.") + operation + ": no element type named \"" +
                            std::string(name) + "\"");
  return std::nullopt;
}

template <class T>
Value ListOf(std::string_view text) {
  Value out = Value::array();
  for (auto&& e : JsonEx::DeserializeToList<T>(text)) out.push_back(Value(e));
  return out;
}

template <class T>
Value DictOf(std::string_view text) {
  if constexpr (std::is_same_v<T, Value>) return JsonEx::DeserializeToObject(text);
  Value out = Value::object();
  auto& members = out.get_ref<Value::object_t&>();
  auto dict = JsonEx::DeserializeToDict<T>(text);
  members.reserve(dict.size());
  for (auto& [key, v] : dict) {
    if constexpr (std::is_same_v<T, Value>) JsonEx::AppendMember(members, key, std::move(v));
    else JsonEx::AppendMember(members, key, v ? Value(*v) : Value(nullptr));
  }
  return out;
}

// The dictionary or list of the element type named by the script; nil
// (logged) for an unknown name.
template <bool kDict>
std::optional<Value> Typed(std::string_view text, std::string_view typeName) {
  const char* op = kDict ? "DeserializeToDict" : "DeserializeToList";
  auto type = typeName.empty() ? std::optional(ElementType::Object) : ElementTypeNamed(typeName, op);
  if (!type) return std::nullopt;
  auto run = [&]<class T>() { return kDict ? DictOf<T>(text) : ListOf<T>(text); };
  switch (*type) {
    case ElementType::Object: return run.template operator()<Value>();
    case ElementType::String: return run.template operator()<std::string>();
    case ElementType::Boolean: return run.template operator()<bool>();
    case ElementType::Byte: return run.template operator()<std::uint8_t>();
    case ElementType::Int32: return run.template operator()<std::int32_t>();
    case ElementType::Int64: return run.template operator()<std::int64_t>();
    case ElementType::Single: return run.template operator()<float>();
    case ElementType::Double: return run.template operator()<double>();
  }
  return std::nullopt;
}

}  // namespace

// Results are Lua tables shaped as the "rapidjson" module decodes (null is
// rapidjson.null). The typed forms take the element type's name last.
QUOR_LUA_BINDING(JsonEx) {
  Class<JsonEx>("JsonEx")
      .Static("DeserializeJson",
              [](std::string_view text) {
                JsonEx::Value out = JsonEx::Value::array();
                for (auto& e : JsonEx::DeserializeJson(text)) out.push_back(std::move(e));
                return out;
              })
      .Static("DeserializeToDict",
              [](std::string_view text, std::string_view type) { return Typed<true>(text, type); },
              Defaults(std::string_view()))
      .Static("DeserializeToList",
              [](std::string_view text, std::string_view type) { return Typed<false>(text, type); },
              Defaults(std::string_view()));
}
