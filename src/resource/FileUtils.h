#pragma once
// The file toolbox shared by the resource layer, hot update and the scripts:
// MD5 with a two-way name cache, a 32-bit hash, gzip, zip archives, folder
// copies, and the bundle header prefix. Paths are full paths; only names
// that come from lists or archives are joined under their root.

#include <cstdint>
#include <istream>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quor::Utils {

class FileUtils {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // Digests and hashes.
  static std::string md5(std::string_view source);
  static std::string md5ForBytes(std::span<const std::uint8_t> data);
  static std::string MD5Path(const std::string& source);
  static std::string MD5ToPath(const std::string& md5);
  // Streams the file; "" and the error line "md5file() fail, error:" + cause
  // when it is missing or cannot be read.
  static std::string md5file(const std::string& file);
  // The same for a file that may be absent: null, and no log line, when it
  // is not there.
  static std::optional<std::string> md5fileIfPresent(const std::string& file);
  static std::int32_t ComputeHash(std::span<const std::uint8_t> data);
  static const std::unordered_map<std::string, std::string>& cachedMD5() { return cachedMD5_; }
  static const std::unordered_map<std::string, std::string>& md5ToPath() { return md5ToPath_; }

  // Text and gzip ("Zip"/"Unzip" are gzip; archives are PackZip/UnZipFile).
  static std::string GetFileText(const std::string& path);
  static std::string GetFileText(const std::string& path, bool compress);
  // Inflating stops past `limit` bytes (a small stream can inflate to
  // gigabytes). A corrupt stream or one over the limit raises an error that
  // names `name`, the file or source the bytes came from.
  static constexpr std::size_t kDocumentLimit = std::size_t{64} << 20;  // config.json, version lists
  static std::string Unzip(std::span<const std::uint8_t> bytes, std::size_t limit = kDocumentLimit,
                           std::string_view name = "gzip data");
  static Bytes UnzipBytes(std::span<const std::uint8_t> bytes, std::size_t limit = kDocumentLimit,
                          std::string_view name = "gzip data");
  static Bytes Zip(std::span<const std::uint8_t> bytes);
  static Bytes Zip(std::string_view text);
  static bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes, bool compress);
  static bool WriteTextFile(const std::string& path, std::string_view content, bool compress);
  static std::int64_t fileSize(const std::string& file);  // raises for a missing file

  // Files and folders.
  static void EnsureHaveDir(const std::string& path);
  static void DeleteFile(const std::string& path);
  static void DeleteDir(const std::string& path);
  static void ClearDir(const std::string& path) { DeleteDir(path); }
  static void EmptyDir(const std::string& path);
  static void ClearFiles(const std::string& path);
  static void CopyFile(const std::string& from, const std::string& to, const std::string& name);
  static void CopyFiles(const std::string& source, const std::string& target,
                        const std::vector<std::string>& files);
  static void DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName,
                            const std::vector<std::string>& ignores, bool addMD5Extension);
  static void CopyDir(const std::string& source, const std::string& target,
                      const std::vector<std::string>& ignores, bool addMD5Extension);
  static bool IsIgnoreFile(const std::string& path);
  static std::string GetRelativePath(const std::string& path, const std::string& root);
  static std::vector<std::string> GetDirectoryFiles(const std::string& path);
  static std::vector<std::string> GetDirectoryFiles(const std::string& path, const std::string& searchPattern);

  // Zip archives.
  static void PackZip(const std::string& source, const std::string& target);
  static bool ZipFolder(const std::string& targetDir, const std::string& zipFile);
  static bool UnZipFile(const std::string& filePathName, const std::string& outputPath,
                        const std::string& password = {});
  static bool UnZipFile(std::span<const std::uint8_t> fileBytes, const std::string& outputPath,
                        const std::string& password = {});
  // Raises when the archive itself cannot be read (corrupt, wrong password).
  static bool UnZipFile(std::istream& inputStream, const std::string& outputPath,
                        const std::string& password = {});

  // The bundle header prefix.
  static Bytes BundlePrefix(std::string_view name);
  static void CopyAndEncryptBundle(const std::string& from, const std::string& to, const std::string& name);
  static int FileOffset(const std::string& name);

 private:
  static bool UnZipBuffer(std::span<const std::uint8_t> bytes, const std::string& outputPath,
                          const std::string& password);
  static std::unordered_map<std::string, std::string> cachedMD5_;
  static std::unordered_map<std::string, std::string> md5ToPath_;
};

}  // namespace Quor::Utils
