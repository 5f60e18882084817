#include "hotupdate/GameVersion.h"

#include "core/Main.h"
#include "platform/Log.h"

namespace Quor::HotUpdate {

void GameVersion::CheckUpdate() {
  platform::Debug::LogWarning("GameVersion: no update check available, going to the game");
  Quor::Main::Inst()->GotoGame();
}

const std::string& GameVersion::StoreUrl() {
  static const std::string none;
  return none;
}

}  // namespace Quor::HotUpdate
