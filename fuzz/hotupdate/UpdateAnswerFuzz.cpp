// The update check's answer from a hostile gate: a read answer carries a
// version text the updater can use, and the same text reads the same.
#include <cstdlib>

#include "hotupdate/GameVersion.h"
#include "hotupdate/Version.h"
#include "support/FuzzSupport.h"

namespace Quor::HotUpdate {

class GameVersionAccess {
 public:
  static bool Read(const std::string& rsp) {
    auto a = GameVersion::ReadAnswer(rsp);
    if (!a) return false;
    if (!Version::IsReadable(a->resVersion)) std::abort();
    auto again = GameVersion::ReadAnswer(rsp);
    if (!again || again->resVersion != a->resVersion || again->hotfixUrl != a->hotfixUrl) std::abort();
    return true;
  }
};

}  // namespace Quor::HotUpdate

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  Quor::HotUpdate::GameVersionAccess::Read(std::string(fuzz::Text(data, size)));
  return 0;
}
