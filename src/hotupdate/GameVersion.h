#pragma once
// The update check against the version gate. Until the check exists it
// answers "no update": the run goes straight to the game.

#include <string>

namespace Quor::HotUpdate {

class GameVersion {
 public:
  static void CheckUpdate();
  // The store address of the last force-update answer (empty: none yet).
  static const std::string& StoreUrl();
};

}  // namespace Quor::HotUpdate
