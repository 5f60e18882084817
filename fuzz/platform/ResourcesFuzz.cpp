// A built-in data file of arbitrary bytes, read through the resource loader
// as the typed asset and as a plain data asset: never a crash, and a
// refused document leaves nothing loaded.
#include <cstdlib>

#include "platform/DataAsset.h"
#include "platform/Resources.h"
#include "support/FuzzSupport.h"

namespace {

// A data asset with one field of each kind a document sets.
class Sample : public platform::DataAsset {
  QUOR_OBJECT(Sample, "Fuzz.Sample", platform::DataAsset)
 public:
  Sample() : platform::DataAsset("Sample") {}
  bool flag = false;
  int count = 0;
  double ratio = 0;
  std::string label;
  std::vector<std::string> tags;
  void ReadJson(const nlohmann::json& j) {
    platform::ReadField(j, "flag", flag);
    platform::ReadField(j, "count", count);
    platform::ReadField(j, "ratio", ratio);
    platform::ReadField(j, "label", label);
    platform::ReadField(j, "tags", tags);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static const bool ready = [] {
    platform::Resources::SetRoot(fuzz::Scratch());
    return true;
  }();
  (void)ready;
  fuzz::Write(fuzz::Scratch() / "Setting" / "Sample.json", fuzz::Text(data, size));
  auto typed = platform::Resources::Load<Sample>("Setting/Sample");
  auto any = platform::Resources::Load("Setting/Sample", platform::DataAsset::StaticType());
  if (!typed && !any && platform::Resources::LoadedCount() != 0) std::abort();
  platform::Resources::LoadAll("Setting", platform::DataAsset::StaticType());
  platform::Resources::UnloadAll();
  return 0;
}
