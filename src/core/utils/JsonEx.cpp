#include "core/utils/JsonEx.h"

#include "platform/Log.h"

namespace {

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// Whether a container opens with `limit` others already open, counted over
// the whole text (strings skipped). Up to the first error of a malformed
// text this is what the parser sees, so false means its depth check could
// never fire.
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (depth++ >= limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<JsonEx::Value> JsonEx::Parse(std::string_view text, const char* operation) {
  if (IsBlank(text)) return std::nullopt;
  // Copies and conversions of a value recurse once per level: refuse a
  // document nested deeper than any real one before it is built. The
  // parser's own depth check is slower; it runs only where a scan says the
  // limit may be reached.
  bool tooDeep = false;
  Value v;
  if (!NestsDeeperThan(text, kMaxDepth)) {
    v = Value::parse(text, nullptr, /*allow_exceptions=*/false);
  } else {
    v = Value::parse(
        text,
        [&tooDeep](int depth, Value::parse_event_t event, Value&) {
          if (depth >= kMaxDepth &&
              (event == Value::parse_event_t::object_start || event == Value::parse_event_t::array_start))
            tooDeep = true;
          return !tooDeep;
        },
        /*allow_exceptions=*/false);
  }
  if (tooDeep) {
    platform::Debug::LogError(std::string("JsonEx.") + operation + ": JSON text nested deeper than " +
                              std::to_string(kMaxDepth) + " levels (" + std::to_string(text.size()) +
                              " bytes)");
    return std::nullopt;
  }
  if (v.is_discarded()) {
    // The text itself may be a server payload: only its size goes to the log.
    platform::Debug::LogError(std::string("JsonEx.") + operation + ": malformed JSON text (" +
                              std::to_string(text.size()) + " bytes)");
    return std::nullopt;
  }
  return v;
}

std::vector<JsonEx::Value> JsonEx::DeserializeJson(std::string_view text) {
  auto parsed = Parse(text, "DeserializeJson");
  if (!parsed || !parsed->is_array()) return {};
  return parsed->get<std::vector<Value>>();
}
