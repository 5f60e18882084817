#pragma once
// A whole file held read-only for as long as the object lives: mapped into
// memory, so opening a large file costs only the pages that are touched.
// A small file, and a file on a system that cannot map it, is read in one
// sized read: mapping and unmapping a few pages costs more than copying them.
// Writers of such files replace them by renaming (Files::WriteAllBytes, the
// downloader), so a mapping keeps seeing the bytes it was opened on.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class MappedFile {
 public:
  // Not a regular file or not readable: nullopt, the reason in *why.
  static std::optional<MappedFile> Open(const std::string& path, std::string* why = nullptr);
  // Bytes already in memory (a file read through another reader).
  static MappedFile FromBytes(std::string bytes);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  // Stays at the same address when the object is moved.
  std::string_view Bytes() const { return {data_, size_}; }
  static constexpr size_t kSmallFile = 64 * 1024;
  // Cheap to keep for as long as something views it: mapped (no heap), or
  // small.
  bool CheapToKeep() const { return mapped_ || size_ <= kSmallFile; }

 private:
  MappedFile() = default;
  void Release();

  const char* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;
  std::unique_ptr<std::string> owned_;  // bytes handed over
  std::unique_ptr<char[]> read_;         // bytes read from the file
};

}  // namespace platform
