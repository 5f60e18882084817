// The SDK's payload readers on arbitrary text: they must never crash, and
// what they keep must write back as a JSON object the reader accepts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "sdk/PayloadJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    platform::Debug::SetEnabled(false);
    return true;
  }();
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  auto dict = DorvishPayload::ToTextDict(text);
  auto written = DorvishPayload::WriteObject(dict);
  auto back = nlohmann::ordered_json::parse(written, nullptr, false);
  if (!back.is_object()) std::abort();
  std::string error;
  auto orders = DorvishPayload::ParseOrders(text, &error);
  if (!orders && error.empty()) std::abort();
  auto obj = DorvishPayload::ParseObject(text);
  if (!obj.is_null() && !obj.is_object()) std::abort();
  return 0;
}
