// The bundle container reader on arbitrary bytes: a decode that succeeds
// must encode back to a container that decodes the same, the index reader
// must agree with the decoder, and a bundle opened from the bytes must load
// or refuse every asset without a crash.
#include <cstdlib>

#include "platform/AssetBundle.h"
#include "platform/BundleFormat.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  std::string_view bytes = fuzz::Text(data, size);
  auto contents = platform::DecodeBundle(bytes);
  platform::BundleIndex index;
  const bool indexed = platform::DecodeBundleIndex(bytes, index);
  if (indexed != contents.has_value()) std::abort();
  if (!contents) return 0;
  auto again = platform::DecodeBundle(platform::EncodeBundle(*contents));
  if (!again || again->assets.size() != contents->assets.size() || again->name != contents->name) std::abort();
  for (const auto& entry : index.assets) {
    platform::EntryReferences(bytes, entry);
    platform::EntryLateAtlasTags(bytes, entry);
  }
  const auto file = fuzz::Scratch() / "bundle";
  fuzz::Write(file, bytes);
  auto bundle = platform::AssetBundle::OpenBundle(file.string());
  if (!bundle) return 0;
  bundle->LoadAllAssets(platform::Object::StaticType());
  for (const auto& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
  bundle->Unload(true);
  return 0;
}
