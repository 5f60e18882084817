#include "platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

namespace {

void Why(std::string* why, const char* text) {
  if (why) *why = text;
}

// One sized read of the whole file into storage that is not cleared first;
// the bytes read.
size_t ReadWhole(int fd, size_t size, char* out) {
  size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, out + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;  // a file that shrank meanwhile gives what it still holds
}

}  // namespace

std::optional<MappedFile> MappedFile::Open(const std::string& path, std::string* why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Why(why, errno == ENOENT || errno == ENOTDIR ? "file not found" : "cannot read");
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Why(why, "file not found");
    return std::nullopt;
  }
  MappedFile f;
  const auto size = static_cast<size_t>(st.st_size);
  if (size > kSmallFile) {
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      f.data_ = static_cast<const char*>(p);
      f.size_ = size;
      f.mapped_ = true;
    }
  }
  if (!f.mapped_) {
    f.read_.reset(new char[size]);
    f.data_ = f.read_.get();
    f.size_ = ReadWhole(fd, size, f.read_.get());
  }
  ::close(fd);
  return f;
}

MappedFile MappedFile::FromBytes(std::string bytes) {
  MappedFile f;
  f.owned_ = std::make_unique<std::string>(std::move(bytes));
  f.data_ = f.owned_->data();
  f.size_ = f.owned_->size();
  return f;
}

MappedFile::MappedFile(MappedFile&& o) noexcept
    : data_(std::exchange(o.data_, nullptr)),
      size_(std::exchange(o.size_, 0)),
      mapped_(std::exchange(o.mapped_, false)),
      owned_(std::move(o.owned_)),
      read_(std::move(o.read_)) {}

MappedFile& MappedFile::operator=(MappedFile&& o) noexcept {
  if (this != &o) {
    Release();
    data_ = std::exchange(o.data_, nullptr);
    size_ = std::exchange(o.size_, 0);
    mapped_ = std::exchange(o.mapped_, false);
    owned_ = std::move(o.owned_);
    read_ = std::move(o.read_);
  }
  return *this;
}

MappedFile::~MappedFile() { Release(); }

void MappedFile::Release() {
  if (mapped_) ::munmap(const_cast<char*>(data_), size_);
  mapped_ = false;
  data_ = nullptr;
  size_ = 0;
  owned_.reset();
  read_.reset();
}

}  // namespace platform
