// Scene and template documents of arbitrary text: adding to the built-in
// list, loading the scene and building the first object as a template must
// refuse bad documents with a log line, never crash.
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/SceneDocument.h"
#include "platform/SceneManager.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  std::string_view text = fuzz::Text(data, size);
  platform::Runtime rt;
  if (rt.Scenes().AddBuiltInScene("Fuzz", text)) {
    rt.Scenes().LoadScene("Fuzz");
    rt.Scenes().LoadScene("Fuzz", platform::LoadSceneMode::Additive);
  }
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_discarded()) {
    if (doc.is_object()) platform::SceneDocument::BuildObject(doc);
    if (auto objects = doc.find("objects"); doc.is_object() && objects != doc.end() && objects->is_array())
      for (const auto& node : *objects) platform::SceneDocument::BuildObject(node);
  }
  return 0;
}
