#include "core/GateConfig.h"

#include "platform/Log.h"

namespace {

struct GateState {
  GateConfig::Source source;
  std::string stage = "Develop";
  bool isLocal = false;
  std::optional<nlohmann::json> ins;
  bool warnedStage = false;
};

GateState& S() {
  static GateState s;
  return s;
}

std::string Escaped(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          static const char* hex = "0123456789abcdef";
          out += "\\x";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::optional<std::string> StringMember(const nlohmann::json& obj, const std::string& key) {
  if (!obj.is_object()) return std::nullopt;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

bool GateConfig::Approve = false;

void GateConfig::SetSource(Source source) { S().source = std::move(source); }
void GateConfig::SetStageSource(std::function<std::string()> stage) { S().source.stage = std::move(stage); }

void GateConfig::ResetForTests() {
  auto src = S().source;
  S() = GateState{};
  S().source = std::move(src);
  Approve = false;
}

void GateConfig::EnsureLoaded() {
  GateState& s = S();
  if (s.ins) return;
  // The stage file is read exactly as it stands: "Local\n" is not local.
  s.stage = s.source.stage ? s.source.stage() : std::string("Develop");
  s.isLocal = s.stage == "Local";
  if (!s.warnedStage && s.stage != "Local" && s.stage != "Develop" && s.stage != "Release") {
    s.warnedStage = true;
    platform::Debug::LogWarning("GateConfig: unknown stage \"" + Escaped(s.stage) + "\"");
  }
  std::optional<std::string> text = s.source.config ? s.source.config() : std::nullopt;
  if (!text || text->empty()) return;  // read again on the next call
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    platform::Debug::LogError("GateConfig: configuration document does not parse");
    return;
  }
  s.ins = std::move(doc);
}

std::string GateConfig::CurrentStage() {
  bool ios = S().source.isIos && S().source.isIos();
  return (Approve && ios) ? std::string("Release") : S().stage;
}

bool GateConfig::IsLocal() {
  EnsureLoaded();
  return S().isLocal;
}

std::string GateConfig::GetStage() {
  EnsureLoaded();
  return CurrentStage();
}

namespace {
std::optional<std::string> LoadedStageValue(const std::string& stage, const std::string& key) {
  if (!S().ins) return std::nullopt;
  auto it = S().ins->find(stage);
  if (it == S().ins->end()) return std::nullopt;
  return StringMember(*it, key);
}
}  // namespace

std::optional<std::string> GateConfig::GetValue(const std::string& key) {
  EnsureLoaded();
  return LoadedStageValue(CurrentStage(), key);
}

std::optional<std::string> GateConfig::GetStageValue(const std::string& stage, const std::string& key) {
  EnsureLoaded();
  return LoadedStageValue(stage, key);
}

std::optional<std::string> GateConfig::RawGet(const std::string& key) {
  EnsureLoaded();
  if (!S().ins) return std::nullopt;
  auto it = S().ins->find(key);
  if (it == S().ins->end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}
