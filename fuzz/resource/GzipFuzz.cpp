// gzip of arbitrary bytes: inflating fails with an error or gives bytes
// within the limit, and anything deflated inflates back unchanged.
#include <cstdlib>

#include "resource/FileUtils.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  using Quor::Utils::FileUtils;
  std::span<const std::uint8_t> bytes(data, size);
  constexpr std::size_t kLimit = 1 << 20;
  try {
    auto out = FileUtils::UnzipBytes(bytes, kLimit, "fuzz.gz");
    if (out.size() > kLimit) std::abort();
  } catch (const std::exception&) {
  }
  auto packed = FileUtils::Zip(bytes);
  try {
    if (FileUtils::UnzipBytes(packed, size, "fuzz.gz") != FileUtils::Bytes(data, data + size)) std::abort();
  } catch (const std::exception&) {
    std::abort();
  }
  return 0;
}
