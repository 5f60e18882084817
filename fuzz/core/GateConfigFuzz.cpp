// config.json and the stage file of arbitrary text: the first line is the
// stage, the rest the configuration document. Lookups never crash; a value
// read is stable.
#include <cstdlib>

#include "core/GateConfig.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  std::string_view text = fuzz::Text(data, size);
  size_t nl = text.find('\n');
  std::string stage(text.substr(0, nl));
  std::string config(nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1));
  GateConfig::ResetForTests();
  GateConfig::SetSource({[stage] { return stage; }, [config]() -> std::optional<std::string> { return config; },
                         [] { return false; }});
  GateConfig::IsLocal();
  GateConfig::GetStage();
  for (const char* key : {"vergate", "cdn", "", "Local", "Develop"}) {
    auto v = GateConfig::GetValue(key);
    if (v != GateConfig::GetValue(key)) std::abort();
    GateConfig::RawGet(key);
    GateConfig::GetStageValue(stage, key);
  }
  GateConfig::ResetForTests();
  return 0;
}
