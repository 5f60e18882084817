// "bundle.txt" on arbitrary text: parsing, sorting, relative rules and the
// naming (patterns included) must never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "resource/BundleConfig.h"
#include "resource/BundleDataItem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static bool quiet = (platform::Debug::SetEnabled(false), true);
  (void)quiet;
  using namespace Quor::Resource::Bundle;
  std::string text(reinterpret_cast<const char*>(data), size);
  BundleConfig::Reset();
  BundleDataItem::AppendResItems(BundleDataItem::DeserializeResItem(text));
  for (const char* path : {"UI/Panels/Login", "ui", "", "Luac/ui/main/panel", "UI/Sounds/Click"}) {
    BundleConfig::GetBundleName(path, true, false);
    BundleConfig::GetBundleName(path, false, true);
  }
  return 0;
}
