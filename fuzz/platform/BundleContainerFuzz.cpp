// The bundle container reader on arbitrary bytes: a decode that succeeds
// must encode back to a container that decodes the same, and every asset of
// it must load or be refused without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/AssetBundle.h"
#include "platform/BundleFormat.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static bool quiet = (platform::Debug::SetEnabled(false), true);
  (void)quiet;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto contents = platform::DecodeBundle(bytes);
  if (!contents) return 0;
  auto again = platform::DecodeBundle(platform::EncodeBundle(*contents));
  if (!again || again->assets.size() != contents->assets.size() || again->name != contents->name) std::abort();
  auto bundle = std::make_shared<platform::AssetBundle>("fuzz", std::move(*contents));
  bundle->LoadAllAssets(platform::Object::StaticType());
  for (const auto& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
  return 0;
}
