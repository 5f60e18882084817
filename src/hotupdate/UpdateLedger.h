#pragma once
// What an unfinished update has put in the persistent root, and for which
// version: "update_pending.txt" there holds the version on its first line,
// then the name of each file installed so far, one a line. Lookups are
// persistent-first, so when the next check settles on another version (or
// on none) those files are removed before the game starts: it never runs a
// mix of two versions.

#include <string>
#include <string_view>

namespace Quor::HotUpdate {

class UpdateLedger {
 public:
  static constexpr std::string_view FileName = "update_pending.txt";

  // An update to `version` starts installing into the root; the record of
  // an unfinished update to another version is settled first.
  static void Begin(const std::string& version);
  // One file of the running update is in place (nothing outside an update).
  static void Installed(const std::string& name);
  // The running update finished: its record goes.
  static void Finish();
  // The check settled on `version` ("": no update). A record of an update
  // to another version removes the files it names, then itself.
  static void Settle(const std::string& version);
};

}  // namespace Quor::HotUpdate
