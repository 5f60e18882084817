// The scripts' JSON reader on arbitrary text, for each value type it
// offers: refusals give empty collections, never a crash.
#include "core/utils/JsonEx.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  std::string_view text = fuzz::Text(data, size);
  JsonEx::DeserializeJson(text);
  JsonEx::DeserializeToList<JsonEx::Value>(text);
  JsonEx::DeserializeToList<std::string>(text);
  JsonEx::DeserializeToList<int>(text);
  JsonEx::DeserializeToList<double>(text);
  JsonEx::DeserializeToListDict<std::string, JsonEx::Value>(text);
  try {
    JsonEx::DeserializeToDict<JsonEx::Value>(text);
    JsonEx::DeserializeToDict<std::string>(text);
  } catch (const Quor::InvalidCastError&) {
  }
  try {
    JsonEx::DeserializeToDict<std::int64_t>(text);
  } catch (const Quor::InvalidCastError&) {
  }
  try {
    JsonEx::DeserializeToDict<bool>(text);
  } catch (const Quor::InvalidCastError&) {
  }
  return 0;
}
