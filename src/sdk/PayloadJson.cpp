#include "sdk/PayloadJson.h"

#include "platform/NumberFormat.h"

namespace DorvishPayload {

namespace {
bool Blank(std::string_view s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

nlohmann::ordered_json Parse(const std::optional<std::string>& json) {
  if (!json || Blank(*json)) return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
  return nlohmann::ordered_json::parse(*json, nullptr, false);
}
}  // namespace

TextDict ToTextDict(const std::optional<std::string>& json) {
  TextDict out;
  auto doc = Parse(json);
  if (!doc.is_object()) return out;
  for (const auto& [key, v] : doc.items()) {
    if (v.is_string()) out.emplace_back(key, v.get<std::string>());
    else if (v.is_null()) out.emplace_back(key, std::nullopt);
    else if (v.is_boolean()) out.emplace_back(key, v.get<bool>() ? "True" : "False");
    else if (v.is_number_unsigned()) out.emplace_back(key, std::to_string(v.get<uint64_t>()));
    else if (v.is_number_integer()) out.emplace_back(key, std::to_string(v.get<int64_t>()));
    else if (v.is_number_float()) out.emplace_back(key, platform::NumberFormat::Shortest(v.get<double>()));
    // nested objects and arrays are skipped
  }
  return out;
}

std::string WriteObject(const TextDict& dict) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [k, v] : dict) {
    if (v) j[k] = *v;
    else j[k] = nullptr;
  }
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<OrderiOS>> ParseOrders(const std::optional<std::string>& json, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::vector<OrderiOS>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  auto doc = Parse(json);
  if (!doc.is_array()) return fail("not a JSON array");
  std::vector<OrderiOS> out;
  for (size_t i = 0; i < doc.size(); ++i) {
    const auto& e = doc[i];
    if (!e.is_object()) return fail("element " + std::to_string(i) + " is not an object");
    OrderiOS o;
    for (auto [name, field] : {std::pair{"orderId", &o.orderId}, std::pair{"purchaseTime", &o.purchaseTime},
                               std::pair{"productId", &o.productId}}) {
      auto it = e.find(name);
      if (it == e.end()) return fail("element " + std::to_string(i) + " has no " + name);
      if (it->is_string()) *field = it->get<std::string>();
      else if (!it->is_null()) return fail("element " + std::to_string(i) + ": " + name + " is not text");
    }
    out.push_back(std::move(o));
  }
  return out;
}

nlohmann::ordered_json ParseObject(const std::optional<std::string>& json) {
  auto doc = Parse(json);
  if (!doc.is_object()) return nullptr;
  return doc;
}

}  // namespace DorvishPayload
