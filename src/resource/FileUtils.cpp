#include "resource/FileUtils.h"

#include "platform/Utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>
#include <cerrno>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "core/EngineSetting.h"
#include "core/utils/Errors.h"
#include "core/utils/SystemExtend.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Md5.h"

namespace Quor::Utils {

namespace fs = std::filesystem;
namespace Files = platform::Files;

// MD5Path fills both maps together: source to digest here, digest to source below.
std::unordered_map<std::string, std::string> FileUtils::cachedMD5_;
std::unordered_map<std::string, std::string> FileUtils::md5ToPath_;

namespace {

std::span<const std::uint8_t> AsBytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

using platform::Md5;

std::string Generic(const fs::path& p) { return p.generic_string(); }

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

void CopyOver(const fs::path& from, const fs::path& to) {
  auto bytes = Files::ReadAllBytes(from);
  if (!bytes) return;
  Files::EnsureParentDirectory(to);
  Files::WriteAllBytes(to, *bytes);
}

// zip_discard closes an archive without writing it, so an early return or an exception leaves no
// half-made file.
struct ZipCloser {
  void operator()(zip_t* z) const {
    if (z) zip_discard(z);
  }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// Adds a file as a deflated entry; libzip reads the content when the archive closes.
bool AddZipEntry(zip_t* za, const std::string& name, const FileUtils::Bytes& content, zip_int32_t method,
                 zip_uint32_t level) {
  // The copy must come from malloc, because the last argument of zip_source_buffer tells libzip to
  // release it with free. Empty content still asks for one byte, since malloc(0) may return null
  // and would look like a failure.
  void* buf = std::malloc(content.empty() ? 1 : content.size());
  if (!buf) return false;
  if (!content.empty()) std::memcpy(buf, content.data(), content.size());
  zip_source_t* src = zip_source_buffer(za, buf, content.size(), 1);
  if (!src) {
    std::free(buf);
    return false;
  }
  zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (idx < 0) {
    // The source owns the buffer by now, so freeing it frees both; after a successful add the
    // archive owns them.
    zip_source_free(src);
    return false;
  }
  zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), method, level);
  zip_file_set_mtime(za, static_cast<zip_uint64_t>(idx), std::time(nullptr), 0);
  return true;
}

// On success zip_close has freed the handle, so the pointer must let go of it or it would be freed
// twice. On failure the handle stays valid for zip_strerror and for ZipCloser.
bool FinishZip(ZipPtr& za, const std::string& zipFile) {
  if (zip_close(za.get()) != 0) {
    platform::Debug::LogError("zip: cannot write " + zipFile + ": " + zip_strerror(za.get()));
    return false;
  }
  za.release();
  return true;
}

}  // namespace

// ---- digests ----

std::string FileUtils::md5(std::string_view source) { return md5ForBytes(AsBytes(source)); }

std::string FileUtils::md5ForBytes(std::span<const std::uint8_t> data) {
  Md5 m;
  m.Update(data);
  return m.FinalHex();
}

// Hashes the text of the path, not the file behind it, and records the pair so MD5ToPath can go
// back.
std::string FileUtils::MD5Path(const std::string& source) {
  if (auto it = cachedMD5_.find(source); it != cachedMD5_.end()) return it->second;
  std::string d = md5(source);
  cachedMD5_[source] = d;
  md5ToPath_[d] = source;
  return d;
}

// Knows just the digests recorded by MD5Path in this run, in lower case; any other text comes back
// unchanged.
std::string FileUtils::MD5ToPath(const std::string& digest) {
  auto it = md5ToPath_.find(digest);
  return it == md5ToPath_.end() ? digest : it->second;
}

namespace {

// The digest of a regular file with one open and one stat (an update check
// hashes every file of an install). "" with the cause otherwise; `missing`
// tells a file that is not there from one that could not be read.
// A check hashes thousands of files in a row: one digest and one read area
// per thread serve them all.
struct FileHasher {
  static constexpr size_t kChunk = 64 * 1024;
  platform::Md5 md5;
  std::unique_ptr<std::uint8_t[]> buf{new std::uint8_t[kChunk]};  // only ever read into: not cleared
};

std::string HashFile(const std::string& file, std::string& cause, bool& missing) {
  missing = false;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    std::error_code ec;
    missing = fd >= 0 || !fs::is_regular_file(file, ec);
    cause = missing ? "Could not find file '" + file + "'" : "cannot open '" + file + "'";
    return {};
  }
  thread_local FileHasher h;
  for (;;) {
    ssize_t n = ::read(fd, h.buf.get(), FileHasher::kChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      h.md5.Reset();
      cause = "read error in '" + file + "'";
      return {};
    }
    if (n == 0) break;
    h.md5.Update(h.buf.get(), static_cast<size_t>(n));
  }
  ::close(fd);
  return h.md5.FinalHex();
}

}  // namespace

std::string FileUtils::md5file(const std::string& file) {
  std::string cause;
  bool missing = false;
  std::string md5 = HashFile(file, cause, missing);
  if (md5.empty()) platform::Debug::LogError("md5file() fail, error:" + cause);
  return md5;
}

std::optional<std::string> FileUtils::md5fileIfPresent(const std::string& file) {
  std::string cause;
  bool missing = false;
  std::string md5 = HashFile(file, cause, missing);
  if (missing) return std::nullopt;
  if (md5.empty()) platform::Debug::LogError("md5file() fail, error:" + cause);
  return md5;
}

std::int32_t FileUtils::ComputeHash(std::span<const std::uint8_t> data) {
  std::uint32_t h = 2166136261u;
  for (std::uint8_t b : data) h = (h ^ b) * 16777619u;
  // Shifts as a signed number, copying the top bit downwards: 0x80000000 shifted by 7 gives
  // 0xff000000, where an unsigned shift gives 0x01000000. A plain shift would change the resulting
  // hashes.
  auto sar = [](std::uint32_t v, int n) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(v) >> n);
  };
  h += h << 13;
  h ^= sar(h, 7);
  h += h << 3;
  h ^= sar(h, 17);
  h += h << 5;
  return static_cast<std::int32_t>(h);
}

// ---- gzip ----

std::string FileUtils::GetFileText(const std::string& path) {
  if (!Files::FileExists(path)) return {};
  return Files::ReadAllText(path).value_or(std::string());
}

// A missing or unreadable file gives an empty string, but content that is not a complete gzip
// stream throws from UnzipBytes.
std::string FileUtils::GetFileText(const std::string& path, bool compress) {
  if (!compress) return GetFileText(path);
  if (!Files::FileExists(path)) return {};
  auto bytes = Files::ReadAllBytes(path);
  return bytes ? Unzip(*bytes) : std::string();
}

std::string FileUtils::Unzip(std::span<const std::uint8_t> bytes, std::size_t limit, std::string_view name) {
  if (bytes.empty()) return {};
  auto out = UnzipBytes(bytes, limit, name);
  return Files::DecodeText(out);
}

FileUtils::Bytes FileUtils::UnzipBytes(std::span<const std::uint8_t> bytes, std::size_t limit, std::string_view name) {
  Bytes out;
  if (bytes.empty()) return out;
  const std::string what = "gzip: " + std::string(name) + ": ";
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 16) != Z_OK) throw HostError(what + "inflate init failed");
  // zlib counts input in 32-bit units: larger input is fed in slices.
  std::span<const std::uint8_t> rest = bytes;
  auto feed = [&] {
    if (zs.avail_in != 0 || rest.empty()) return;
    const std::size_t n = std::min<std::size_t>(rest.size(), 1u << 30);
    zs.next_in = const_cast<Bytef*>(rest.data());
    zs.avail_in = static_cast<uInt>(n);
    rest = rest.subspan(n);
  };
  std::uint8_t chunk[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    feed();
    zs.next_out = chunk;
    zs.avail_out = sizeof(chunk);
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      std::string msg = zs.msg ? zs.msg : (rc == Z_BUF_ERROR ? "unexpected end of stream" : "corrupt stream");
      inflateEnd(&zs);
      throw HostError(what + msg);
    }
    const std::size_t got = sizeof(chunk) - zs.avail_out;
    if (got > limit - out.size()) {
      inflateEnd(&zs);
      throw HostError(what + "inflates to more than " + std::to_string(limit) + " bytes");
    }
    out.insert(out.end(), chunk, chunk + got);
    if (rc == Z_OK && zs.avail_in == 0 && rest.empty() && zs.avail_out != 0) {
      inflateEnd(&zs);
      throw HostError(what + "unexpected end of stream");
    }
  }
  inflateEnd(&zs);
  return out;
}

// Empty input gives empty output, not an empty gzip stream, which matches UnzipBytes.
FileUtils::Bytes FileUtils::Zip(std::span<const std::uint8_t> bytes) {
  Bytes out;
  if (bytes.empty()) return out;
  z_stream zs{};
  if (deflateInit2(&zs, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw HostError("gzip: deflate init failed");
  zs.next_in = const_cast<Bytef*>(bytes.data());
  zs.avail_in = static_cast<uInt>(bytes.size());
  std::uint8_t chunk[512];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = chunk;
    zs.avail_out = sizeof(chunk);
    // All input is present from the start, so Z_FINISH fits the first call too; it repeats until
    // the stream ends, 1300 packed bytes leaving as 512, 512 and 276.
    rc = deflate(&zs, Z_FINISH);
    out.insert(out.end(), chunk, chunk + (sizeof(chunk) - zs.avail_out));
  }
  deflateEnd(&zs);
  return out;
}

FileUtils::Bytes FileUtils::Zip(std::string_view text) { return Zip(AsBytes(text)); }

bool FileUtils::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes, bool compress) {
  EnsureHaveDir(path);
  if (compress) {
    Bytes z = Zip(bytes);
    return Files::WriteAllBytes(path, z);
  }
  return Files::WriteAllBytes(path, bytes);
}

bool FileUtils::WriteTextFile(const std::string& path, std::string_view content, bool compress) {
  EnsureHaveDir(path);
  if (compress) {
    Bytes z = Zip(content);
    return Files::WriteAllBytes(path, z);
  }
  return Files::WriteAllText(path, content);
}

std::int64_t FileUtils::fileSize(const std::string& file) {
  auto n = Files::FileLength(file);
  if (!n) throw HostError("Could not find file '" + file + "'");
  return static_cast<std::int64_t>(*n);
}

// ---- folders ----

void FileUtils::EnsureHaveDir(const std::string& path) {
  // The last part counts as a file name: a/b/c.txt makes a/b, and a/b makes just a. A closing
  // slash, as in a/b/, makes b itself.
  fs::path dir = fs::path(path).parent_path();
  if (dir.empty()) return;
  Files::CreateDirectories(dir);
}

void FileUtils::DeleteFile(const std::string& path) {
  if (Files::FileExists(path)) Files::DeleteFile(path);
}

void FileUtils::DeleteDir(const std::string& path) {
  if (Files::DirectoryExists(path)) Files::DeleteDirectory(path);
}

void FileUtils::EmptyDir(const std::string& path) {
  DeleteDir(path);
  Files::CreateDirectories(path);
}

void FileUtils::ClearFiles(const std::string& path) {
  if (Files::DirectoryExists(path)) Files::EmptyDirectory(path);
}

// Both folders are joined to name as plain text and need their closing slash: a and b.txt would
// give ab.txt.
void FileUtils::CopyFile(const std::string& from, const std::string& to, const std::string& name) {
  if (!Files::FileExists(from + name)) return;
  auto bytes = Files::ReadAllBytes(from + name);
  if (bytes) WriteFile(to + name, *bytes, false);
}

void FileUtils::CopyFiles(const std::string& source, const std::string& target,
                          const std::vector<std::string>& files) {
  for (const auto& name : files) {
    auto from = platform::JoinUnderRoot(source, name);
    auto to = platform::JoinUnderRoot(target, name);
    if (!from || !to) continue;  // refused names are logged by the join
    if (Files::FileExists(*from)) CopyOver(*from, *to);
  }
}

void FileUtils::DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName,
                              const std::vector<std::string>& ignores, bool addMD5Extension) {
  if (!Files::DirectoryExists(sourceDirName))
    throw HostError("Source directory does not exist or could not be found: " + sourceDirName);
  Files::CreateDirectories(destDirName);
  for (const auto& file : Files::ListFiles(sourceDirName)) {
    std::string full = Generic(file);
    bool skip = false;
    for (const auto& ig : ignores)
      if (Contains(full, ig)) skip = true;
    if (skip) continue;
    fs::path dest = fs::path(destDirName) / file.filename();
    if (!addMD5Extension) {
      CopyOver(file, dest);
      continue;
    }
    std::string digest = md5file(full);
    if (digest.empty()) continue;  // unreadable: logged, not copied
    dest += "." + digest;
    if (!Files::FileExists(dest) || md5file(Generic(dest)) != digest) CopyOver(file, dest);
  }
  for (const auto& sub : Files::ListDirectories(sourceDirName))
    DirectoryCopy(Generic(sub), Generic(fs::path(destDirName) / sub.filename()), ignores, addMD5Extension);
}

void FileUtils::CopyDir(const std::string& source, const std::string& target,
                        const std::vector<std::string>& ignores, bool addMD5Extension) {
  std::set<std::string> written;
  Files::ListOptions all;
  all.recursive = true;
  for (const auto& file : Files::ListFiles(source, all)) {
    std::string full = Generic(file);
    std::string ext = file.extension().string();
    std::string fname = file.filename().string();
    bool skip = false;
    for (const auto& ig : ignores)
      if (ig == ext || ig == fname) skip = true;
    if (skip) continue;
    std::string dest = target + (full.size() > source.size() ? full.substr(source.size()) : std::string());
    std::string digest;
    if (addMD5Extension) {
      digest = md5file(full);
      if (digest.empty()) continue;  // unreadable: logged, not copied
      dest += "." + digest;
    }
    bool same = addMD5Extension && Files::FileExists(dest) && md5file(dest) == digest;
    if (!same) CopyOver(file, dest);
    written.insert(Generic(fs::path(dest)));
  }
  if (!Files::DirectoryExists(target)) return;
  for (const auto& file : Files::ListFiles(target, all))
    if (!written.count(Generic(file))) Files::DeleteFile(file);
}

// Expects a relative path, as the first test looks at its first character alone. The listed parts
// match anywhere: data.metadata.txt is ignored because of .meta.
bool FileUtils::IsIgnoreFile(const std::string& path) {
  if (!path.empty() && path[0] == '.') return true;
  for (const char* part : {".idea", ".meta", ".vscode", ".rb", ".iml"})
    if (Contains(path, part)) return true;
  return Files::IsHidden(path);
}

std::string FileUtils::GetRelativePath(const std::string& path, const std::string& root) {
  return SystemExtend::GetRelativePath(path, root);
}

std::vector<std::string> FileUtils::GetDirectoryFiles(const std::string& path) {
  return GetDirectoryFiles(path, "*");
}

std::vector<std::string> FileUtils::GetDirectoryFiles(const std::string& path, const std::string& searchPattern) {
  Files::ListOptions o;
  o.pattern = searchPattern;
  std::vector<std::string> out;
  for (const auto& f : Files::ListFiles(path, o)) out.push_back(Generic(f));
  return out;
}

// ---- zip archives ----

void FileUtils::PackZip(const std::string& source, const std::string& target) {
  // The old archive goes first and an exception discards the new one, so a failed call can leave
  // no archive at all.
  DeleteFile(target);
  int err = 0;
  ZipPtr za(zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err));
  if (!za) throw HostError("PackZip: cannot create " + target);
  Files::ListOptions all;
  all.recursive = true;
  fs::path root = fs::path(source).lexically_normal();
  for (const auto& file : Files::ListFiles(source, all)) {
    // Tested relative to the source, so a dotted parent cannot exclude everything.
    std::string rel = file.lexically_normal().lexically_relative(root).generic_string();
    if (rel.empty() || IsIgnoreFile(rel) || Generic(file) == Generic(fs::path(target))) continue;
    auto bytes = Files::ReadAllBytes(file);
    if (!bytes || !AddZipEntry(za.get(), rel, *bytes, ZIP_CM_DEFAULT, 0)) throw HostError("PackZip: cannot add " + rel);
  }
  if (!FinishZip(za, target)) throw HostError("PackZip: cannot write " + target);
}

bool FileUtils::ZipFolder(const std::string& targetDir, const std::string& zipFile) {
  std::string dir = targetDir;
  // With the closing slash, the cut by length below gives relative names: for out/, the file
  // out/a/b.txt becomes a/b.txt. Without it they would start with a slash.
  if (dir.empty() || dir.back() != '/') dir += '/';
  int err = 0;
  ZipPtr za(zip_open(zipFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err));
  if (!za) {
    platform::Debug::LogError("ZipFolder: cannot create " + zipFile);
    return false;
  }
  Files::ListOptions all;
  all.recursive = true;
  std::string self = Generic(fs::absolute(zipFile).lexically_normal());
  for (const auto& file : Files::ListFiles(dir, all)) {
    std::string full = Generic(file);
    if (Contains(full, "release.zip") || Contains(full, "develop.zip")) continue;
    if (Generic(fs::absolute(file).lexically_normal()) == self) continue;  // never the archive itself
    // Names are relative to the folder (its full length, separator included).
    std::string name = full.size() > dir.size() ? full.substr(dir.size()) : file.filename().string();
    auto bytes = Files::ReadAllBytes(file);
    if (!bytes || !AddZipEntry(za.get(), name, *bytes, ZIP_CM_DEFLATE, 6)) {
      platform::Debug::LogError("ZipFolder: cannot add " + full);
      return false;
    }
  }
  return FinishZip(za, zipFile);
}

// False means an entry was refused or could not be written; a HostError means the archive could
// not be read. Either way, entries written before that stay on disk.
bool FileUtils::UnZipBuffer(std::span<const std::uint8_t> bytes, const std::string& outputPath,
                            const std::string& password) {
  EnsureHaveDir(outputPath);
  zip_error_t zerr;
  zip_error_init(&zerr);
  // The 0 leaves the bytes with the caller, so they must outlive the archive handle.
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
  if (!src) {
    std::string m = zip_error_strerror(&zerr);
    zip_error_fini(&zerr);
    throw HostError("zip: " + m);
  }
  ZipPtr za(zip_open_from_source(src, ZIP_RDONLY, &zerr));
  if (!za) {
    std::string m = zip_error_strerror(&zerr);
    // A failed open does not take over the source; after success the archive frees it.
    zip_source_free(src);
    zip_error_fini(&zerr);
    throw HostError("zip: " + m);
  }
  zip_error_fini(&zerr);
  if (!password.empty()) zip_set_default_password(za.get(), password.c_str());
  zip_int64_t n = zip_get_num_entries(za.get(), 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* raw = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!raw || !*raw) continue;
    std::string name = raw;
    bool isDir = name.back() == '/';
    if (isDir) name.pop_back();
    auto dest = platform::JoinUnderRoot(outputPath, name);
    if (!dest) {
      platform::Debug::LogError("[UnzipFile]: entry outside the output folder: " + std::string(raw));
      return false;
    }
    if (isDir) {
      Files::CreateDirectories(*dest);
      continue;
    }
    zip_file_t* zf = zip_fopen_index(za.get(), static_cast<zip_uint64_t>(i), 0);
    if (!zf) throw HostError(std::string("zip: ") + zip_strerror(za.get()));
    // The entry is collected in full before anything is written, so a read error leaves no partial
    // file.
    Bytes content;
    char block[1024];
    zip_int64_t got;
    while ((got = zip_fread(zf, block, sizeof(block))) > 0) content.insert(content.end(), block, block + got);
    bool readFailed = got < 0;
    std::string readError = readFailed ? zip_file_strerror(zf) : "";
    zip_fclose(zf);
    if (readFailed) throw HostError("zip: " + readError);
    if (!Files::EnsureParentDirectory(*dest) || !Files::WriteAllBytes(*dest, content)) {
      platform::Debug::LogError("[UnzipFile]: cannot write " + Generic(*dest));
      return false;
    }
  }
  return true;
}

// Reads from the current position to the end. A HostError passes through here and in the next
// overload, while the one taking a file name turns it into a log line and false.
bool FileUtils::UnZipFile(std::istream& inputStream, const std::string& outputPath, const std::string& password) {
  if (outputPath.empty()) return false;
  std::string data((std::istreambuf_iterator<char>(inputStream)), std::istreambuf_iterator<char>());
  return UnZipBuffer(AsBytes(data), outputPath, password);
}

bool FileUtils::UnZipFile(std::span<const std::uint8_t> fileBytes, const std::string& outputPath,
                          const std::string& password) {
  if (fileBytes.empty() || outputPath.empty()) return false;
  return UnZipBuffer(fileBytes, outputPath, password);
}

bool FileUtils::UnZipFile(const std::string& filePathName, const std::string& outputPath,
                          const std::string& password) {
  if (filePathName.empty() || outputPath.empty()) return false;
  try {
    auto bytes = Files::ReadAllBytes(filePathName);
    if (!bytes) throw HostError("cannot read " + filePathName);
    return UnZipBuffer(*bytes, outputPath, password);
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("[UnZipFile]: ") + e.what());
    return false;
  }
}

// ---- bundle header prefix ----

FileUtils::Bytes FileUtils::BundlePrefix(std::string_view name) {
  std::u16string u = platform::Utf8::ToUtf16(name);
  std::string tail = platform::Utf8::FromUtf16(std::u16string_view(u).substr(u.size() / 3));
  std::string head = platform::Utf8::FromUtf16(u);
  Bytes out(head.begin(), head.end());
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

// Writes the bundle's own bytes unchanged behind the prefix. The name must be a bare file name,
// with folders given in from and to: FileOffset drops folders before measuring, so a folder in
// name would make the lengths differ.
void FileUtils::CopyAndEncryptBundle(const std::string& from, const std::string& to, const std::string& name) {
  if (!Files::FileExists(from + name)) return;
  auto data = Files::ReadAllBytes(from + name);
  if (!data) return;
  Bytes all = BundlePrefix(name);
  size_t prefix = all.size();
  all.insert(all.end(), data->begin(), data->end());
  WriteFile(to + name, all, false);
  platform::Debug::Log("CopyAndEncryptBundle name:" + name + ",nameByte:" + std::to_string(prefix) +
                       ",data:" + std::to_string(data->size()) + "，allBytes：" + std::to_string(all.size()));
}

namespace {
// The prefix's length without making it: an ASCII name (every digest name)
// is its bytes and the last two thirds of them again.
size_t PrefixSize(std::string_view name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x80) return FileUtils::BundlePrefix(name).size();
  return name.size() + (name.size() - name.size() / 3);
}
}  // namespace

int FileUtils::FileOffset(const std::string& name) {
  if (!EngineSetting::Inst()->AssetBundleEncrypt()) return 0;
  // Only the folder is dropped: the writer prefixes the whole file name.
  auto slash = name.find_last_of('/');
  std::string_view file = slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
  int n = static_cast<int>(PrefixSize(file));
  // Every bundle open asks: the line is made only when it can be seen.
  if (platform::Debug::IsEnabled())
    platform::Debug::Log("FileOffset name:" + std::string(file) + ",nameByte:" + std::to_string(n));
  return n;
}

}  // namespace Quor::Utils
