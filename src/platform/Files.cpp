#include "platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Utf8.h"

namespace platform {

namespace {

// A hostile name must not forge log lines: control bytes are shown escaped.
std::string Printable(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void Refuse(std::string_view root, std::string_view rel, const char* reason) {
  Debug::LogError("JoinUnderRoot refused \"" + Printable(rel) + "\" under \"" + std::string(root) + "\": " + reason);
}

void LogFsError(const char* what, const fs::path& p, const std::error_code& ec) {
  Debug::LogError(std::string(what) + " failed: " + p.string() + ": " + ec.message());
}

}  // namespace

std::optional<std::string> JoinUnderRootText(std::string_view root, std::string_view rel) {
  const char* refused = nullptr;
  if (root.empty()) refused = "no root";
  else if (rel.empty()) refused = "empty path";
  else if (rel.find('\0') != std::string_view::npos) refused = "NUL in path";
  else if (rel.find('\\') != std::string_view::npos) refused = "backslash in path";
  else if (rel.front() == '/') refused = "absolute path";
  else if (rel.size() >= 2 && std::isalpha(static_cast<unsigned char>(rel[0])) && rel[1] == ':') refused = "drive letter";
  for (size_t start = 0; !refused && start <= rel.size();) {
    size_t end = rel.find('/', start);
    if (end == std::string_view::npos) end = rel.size();
    std::string_view seg = rel.substr(start, end - start);
    if (seg == "." || seg == "..") refused = "dot segment";
    // "a//b" or a trailing "/" would name a folder, or alias another path.
    else if (seg.empty()) refused = "empty segment";
    start = end + 1;
  }
  if (refused) {
    Refuse(root, rel, refused);
    return std::nullopt;
  }
  // root / rel for a checked relative path, built as text.
  std::string joined(root);
  if (joined.back() != '/') joined += '/';
  joined.append(rel);
  return joined;
}

std::optional<fs::path> JoinUnderRoot(const fs::path& root, std::string_view rel) {
  auto joined = JoinUnderRootText(root.native(), rel);
  if (!joined) return std::nullopt;
  return fs::path(std::move(*joined));
}

namespace Files {

bool FileExists(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool CreateDirectories(const fs::path& path) {
  if (path.empty()) return true;
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  fs::create_directories(path, ec);
  if (ec) {
    LogFsError("CreateDirectories", path, ec);
    return false;
  }
  return true;
}

bool EnsureParentDirectory(const fs::path& file) { return CreateDirectories(file.parent_path()); }

namespace {

// Removes a file or a folder tree; a missing one succeeds, one of the other
// kind is refused.
bool Remove(const fs::path& path, bool directory, const char* what) {
  std::error_code ec;
  auto st = fs::symlink_status(path, ec);
  if (ec || !fs::exists(st)) return true;
  if (fs::is_directory(st) != directory) {
    Debug::LogError(std::string(what) + " refused: " + path.string() +
                    (directory ? " is not a directory" : " is a directory"));
    return false;
  }
  if (directory)
    fs::remove_all(path, ec);
  else
    fs::remove(path, ec);
  if (ec) {
    LogFsError(what, path, ec);
    return false;
  }
  return true;
}

}  // namespace

bool DeleteFile(const fs::path& path) { return Remove(path, false, "DeleteFile"); }
bool DeleteDirectory(const fs::path& path) { return Remove(path, true, "DeleteDirectory"); }

bool EmptyDirectory(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) return true;
  bool ok = true;
  for (const auto& entry : fs::directory_iterator(path, ec)) {
    std::error_code rec;
    fs::remove_all(entry.path(), rec);
    if (rec) {
      LogFsError("EmptyDirectory", entry.path(), rec);
      ok = false;
    }
  }
  if (ec) {
    LogFsError("EmptyDirectory", path, ec);
    return false;
  }
  return ok;
}

bool MatchesPattern(std::string_view name, std::string_view pattern, bool ignoreCase) {
  auto eq = [ignoreCase](char a, char b) {
    if (!ignoreCase) return a == b;
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  // Iterative glob with single-star backtracking.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && eq(pattern[p], name[n])))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool IsHidden(const fs::path& path) {
  std::string name = path.filename().string();
  return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

namespace {

template <class Iter, class Keep>
std::vector<fs::path> Collect(const fs::path& dir, Keep keep) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  Iter it(dir, fs::directory_options::skip_permission_denied, ec);
  if (ec) {
    LogFsError("Listing", dir, ec);
    return out;
  }
  for (; it != Iter(); it.increment(ec)) {
    if (ec) break;
    if (keep(*it)) out.push_back(it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::vector<fs::path> ListFiles(const fs::path& dir, const ListOptions& o) {
  auto keep = [&](const fs::directory_entry& e) {
    std::error_code ec;
    return e.is_regular_file(ec) && MatchesPattern(e.path().filename().string(), o.pattern, o.ignoreCase);
  };
  if (o.recursive) return Collect<fs::recursive_directory_iterator>(dir, keep);
  return Collect<fs::directory_iterator>(dir, keep);
}

std::vector<fs::path> ListDirectories(const fs::path& dir, bool recursive) {
  auto keep = [](const fs::directory_entry& e) {
    std::error_code ec;
    return e.is_directory(ec);
  };
  if (recursive) return Collect<fs::recursive_directory_iterator>(dir, keep);
  return Collect<fs::directory_iterator>(dir, keep);
}

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenForRead(const fs::path& path, const char* what) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    Debug::LogError(std::string(what) + " failed: not a file: " + path.string());
    return nullptr;
  }
  FilePtr f(std::fopen(path.c_str(), "rb"));
  if (!f) Debug::LogError(std::string(what) + " failed: cannot open " + path.string());
  return f;
}

std::string Utf16BytesToUtf8(std::span<const std::uint8_t> b, bool bigEndian) {
  std::u16string units;
  units.reserve(b.size() / 2);
  for (size_t i = 0; i + 1 < b.size(); i += 2)
    units += bigEndian ? static_cast<char16_t>((b[i] << 8) | b[i + 1])
                       : static_cast<char16_t>((b[i + 1] << 8) | b[i]);
  std::string out = Utf8::FromUtf16(units);
  if (b.size() % 2 != 0) Utf8::Append(out, U'\uFFFD');  // odd trailing byte
  return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadAllBytes(const fs::path& path) {
  // Opened first and checked on the open file (a pipe does not block the
  // open), then read straight into a result of the file's size.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    std::error_code ec;
    bool file = fd < 0 && fs::is_regular_file(path, ec);
    if (fd >= 0) ::close(fd);
    Debug::LogError(std::string("ReadAllBytes failed: ") + (file ? "cannot open " : "not a file: ") + path.string());
    return std::nullopt;
  }
  std::vector<std::uint8_t> out(static_cast<size_t>(st.st_size));
  size_t got = 0;
  std::uint8_t probe[4096];  // past the size: whether the file grew since
  for (;;) {
    const bool full = got == out.size();
    ssize_t n = full ? ::read(fd, probe, sizeof probe) : ::read(fd, out.data() + got, out.size() - got);
    if (n > 0 && full) {
      out.insert(out.end(), probe, probe + n);
      got += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      Debug::LogError("ReadAllBytes failed: read error in " + path.string());
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(got);
  return out;
}

std::optional<size_t> ReadInto(const fs::path& path, std::span<std::uint8_t> buffer) {
  FilePtr f = OpenForRead(path, "ReadInto");
  if (!f) return std::nullopt;
  size_t total = 0;
  while (total < buffer.size()) {
    size_t n = std::fread(buffer.data() + total, 1, buffer.size() - total, f.get());
    if (n == 0) break;
    total += n;
  }
  if (std::ferror(f.get())) {
    Debug::LogError("ReadInto failed: read error in " + path.string());
    return std::nullopt;
  }
  return total;
}

bool ReadChunks(const fs::path& path, const std::function<void(std::span<const std::uint8_t>)>& sink,
                size_t chunkSize) {
  FilePtr f = OpenForRead(path, "ReadChunks");
  if (!f) return false;
  std::vector<std::uint8_t> buf(chunkSize == 0 ? 1 : chunkSize);
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), f.get())) > 0) sink({buf.data(), n});
  if (std::ferror(f.get())) {
    Debug::LogError("ReadChunks failed: read error in " + path.string());
    return false;
  }
  return true;
}

std::string DecodeText(std::span<const std::uint8_t> b) {
  if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
    return std::string(reinterpret_cast<const char*>(b.data()) + 3, b.size() - 3);
  if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) return Utf16BytesToUtf8(b.subspan(2), false);
  if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) return Utf16BytesToUtf8(b.subspan(2), true);
  return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

std::optional<std::string> ReadAllText(const fs::path& path) {
  auto bytes = ReadAllBytes(path);
  if (!bytes) return std::nullopt;
  return DecodeText(*bytes);
}

fs::path AsidePath(const fs::path& target, std::string_view tag) {
  static std::atomic<unsigned> counter{0};
  fs::path aside = target;
  if (tag.empty())
    aside += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  else
    aside += std::string(tag);
  return aside;
}

bool CommitAside(const fs::path& aside, const fs::path& target, std::error_code& ec) {
  fs::rename(aside, target, ec);
  if (!ec) return true;
  DiscardAside(aside);
  return false;
}

void DiscardAside(const fs::path& aside) {
  std::error_code ignore;
  fs::remove(aside, ignore);
}

bool WriteAllBytes(const fs::path& path, std::span<const std::uint8_t> bytes, WriteMode mode) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    Debug::LogError("WriteAllBytes failed: " + path.string() + " is a directory");
    return false;
  }
  const fs::path tmp = AsidePath(path);
  {
    FilePtr f(std::fopen(tmp.c_str(), "wb"));
    if (!f) {
      Debug::LogError("WriteAllBytes failed: cannot create " + path.string());
      return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    ok = ok && std::fflush(f.get()) == 0 && (mode == WriteMode::Unflushed || ::fsync(::fileno(f.get())) == 0);
    if (!ok) {
      f.reset();
      DiscardAside(tmp);
      Debug::LogError("WriteAllBytes failed: write error in " + path.string());
      return false;
    }
  }
  if (!CommitAside(tmp, path, ec)) {
    LogFsError("WriteAllBytes", path, ec);
    return false;
  }
  return true;
}

bool WriteAllText(const fs::path& path, std::string_view utf8) {
  return WriteAllBytes(path, {reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()});
}

bool AppendAllText(const fs::path& path, std::string_view utf8) {
  FilePtr f(std::fopen(path.c_str(), "ab"));
  if (!f) {
    Debug::LogError("AppendAllText failed: cannot open " + path.string());
    return false;
  }
  if ((!utf8.empty() && std::fwrite(utf8.data(), 1, utf8.size(), f.get()) != utf8.size()) ||
      std::fflush(f.get()) != 0) {
    Debug::LogError("AppendAllText failed: write error in " + path.string());
    return false;
  }
  return true;
}

std::optional<std::uintmax_t> FileLength(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  auto n = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return n;
}

std::optional<std::chrono::system_clock::time_point> LastWriteTime(const fs::path& path) {
  std::error_code ec;
  auto t = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(t));
}

bool SetLastWriteTime(const fs::path& path, std::chrono::system_clock::time_point t) {
  std::error_code ec;
  fs::last_write_time(path, std::chrono::file_clock::from_sys(t), ec);
  if (ec) {
    LogFsError("SetLastWriteTime", path, ec);
    return false;
  }
  return true;
}

}  // namespace Files
}  // namespace platform
