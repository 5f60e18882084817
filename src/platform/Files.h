#pragma once
// Plain file operations over std::filesystem, and the one contained join.
// Failures log an error through platform::Debug and answer false/nullopt;
// none of these functions throws.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

// rel resolved under root, or nullopt (with a log line) when rel could
// escape or alias the root: empty, absolute, a drive letter, a "\", a "."
// or ".." segment, or a NUL. An empty root is refused too (an unset root
// must not turn into the working folder).
std::optional<fs::path> JoinUnderRoot(const fs::path& root, std::string_view rel);
// The same join as text, for a caller that only opens the file (no path is
// parsed).
std::optional<std::string> JoinUnderRootText(std::string_view root, std::string_view rel);

namespace Files {

// A regular file (a directory does not count).
bool FileExists(const fs::path& path);
bool DirectoryExists(const fs::path& path);
// Recursive; an empty path (a bare file name's folder) is a no-op that succeeds.
bool CreateDirectories(const fs::path& path);
// Creates the parent folder of a file path when missing.
bool EnsureParentDirectory(const fs::path& file);
// False (and a log line) when the file exists but cannot be removed; a
// missing file succeeds.
bool DeleteFile(const fs::path& path);
bool DeleteDirectory(const fs::path& path);  // the whole tree
bool EmptyDirectory(const fs::path& path);   // keeps the folder itself

struct ListOptions {
  std::string pattern = "*";  // file-name glob: '*' and '?'
  bool recursive = false;
  bool ignoreCase = false;
};
// Regular files, sorted by full path so every listing is deterministic.
std::vector<fs::path> ListFiles(const fs::path& dir, const ListOptions& options = {});
std::vector<fs::path> ListDirectories(const fs::path& dir, bool recursive = false);
bool MatchesPattern(std::string_view name, std::string_view pattern, bool ignoreCase = false);
// Linux has no hidden attribute: a name starting with "." is hidden.
bool IsHidden(const fs::path& path);

std::optional<std::vector<std::uint8_t>> ReadAllBytes(const fs::path& path);
// Reads at most buffer.size() bytes from the start; the count read.
std::optional<size_t> ReadInto(const fs::path& path, std::span<std::uint8_t> buffer);
// Streams the file in chunks (hashing large files without loading them).
bool ReadChunks(const fs::path& path, const std::function<void(std::span<const std::uint8_t>)>& sink,
                size_t chunkSize = 64 * 1024);
// UTF-8 text: a UTF-8 BOM is skipped, UTF-16 LE/BE (by BOM) is converted.
std::optional<std::string> ReadAllText(const fs::path& path);
// Bytes as text, with the same BOM rules (text assets held in memory).
std::string DecodeText(std::span<const std::uint8_t> bytes);

// Write aside, then rename: a new version of a file is written beside it under
// AsidePath and renamed over it by CommitAside, so readers see the old file or
// the whole new one, never a part. `tag` names the writer (a transfer, a
// download); empty, the name is unique to this process and call.
fs::path AsidePath(const fs::path& target, std::string_view tag = {});
// Renames the aside file over the target; on failure removes the aside file
// and reports why in `ec`.
bool CommitAside(const fs::path& aside, const fs::path& target, std::error_code& ec);
// Removes an abandoned aside file (a failed or refused write).
void DiscardAside(const fs::path& aside);

// Replaces the file as a whole, written aside and renamed over it, so a
// failed write never leaves a half-written file behind. Durable: on disk
// when it returns. Unflushed (build outputs that are simply made again after
// a crash): the same replacement, left to the system to write back.
enum class WriteMode { Durable, Unflushed };
bool WriteAllBytes(const fs::path& path, std::span<const std::uint8_t> bytes, WriteMode mode = WriteMode::Durable);
bool WriteAllText(const fs::path& path, std::string_view utf8);  // no BOM
bool AppendAllText(const fs::path& path, std::string_view utf8);  // creates the file

std::optional<std::uintmax_t> FileLength(const fs::path& path);
std::optional<std::chrono::system_clock::time_point> LastWriteTime(const fs::path& path);
bool SetLastWriteTime(const fs::path& path, std::chrono::system_clock::time_point t);

}  // namespace Files
}  // namespace platform
