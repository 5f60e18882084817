#include "sdk/DorvishMobileServicesEditor.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Redact.h"

std::string DorvishMobileServicesEditor::GETJsonString(int code, const Text& data) {
  nlohmann::ordered_json j;
  j["code"] = AnswerCode(code);
  j["data"] = data ? nlohmann::ordered_json(*data) : nlohmann::ordered_json(nullptr);
  auto text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  platform::Debug::Log(platform::Redact(text));
  return text;
}
