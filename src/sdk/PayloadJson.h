#pragma once
// Readers and writers of the JSON texts the SDK bridge exchanges with Java.
// Readers never throw: bad input gives the empty or null result (and, where
// the caller must tell, an error text).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/OrderiOS.h"

namespace DorvishPayload {

// An ordered dictionary from text to text or null, as sent to Java.
using TextDict = std::vector<std::pair<std::string, std::optional<std::string>>>;

// A JSON object's members as text: texts and nulls kept, numbers as decimal
// text, booleans "True"/"False", nested objects and arrays dropped. Null,
// blank, malformed or non-object input gives an empty dictionary.
TextDict ToTextDict(const std::optional<std::string>& json);

// The JSON object of a dictionary, members in its order.
std::string WriteObject(const TextDict& dict);

// A JSON array of {orderId, purchaseTime, productId} objects, each member
// present and text or null. nullopt (with *error set) for anything else.
std::optional<std::vector<OrderiOS>> ParseOrders(const std::optional<std::string>& json, std::string* error);

// The payload as a JSON object; null when it is not one.
nlohmann::ordered_json ParseObject(const std::optional<std::string>& json);

}  // namespace DorvishPayload
