#pragma once
// The two version files of the persistent root: "version.txt" (the version
// the game runs; read back persistent-first by the resource front end) and
// "transfered_version.txt" (the packaged version the persistent data was
// last set up for). Both are replaced whole, so a failed write keeps the
// old file.

#include <optional>
#include <string>
#include <string_view>

namespace Quor::HotUpdate::VersionFiles {

// Writes the text as given (readers trim). False, with an error line, when
// the persistent root is unset or the write fails.
bool WriteLocalVersion(std::string_view text);
// Writes the text trimmed.
bool WriteTransferredVersion(std::string_view text);
// The stored transferred version; nullopt when there is none yet.
std::optional<std::string> ReadTransferredVersion();

}  // namespace Quor::HotUpdate::VersionFiles
