#pragma once
// The bundle container read the plain way a program that knows the format
// would: the header parsed into names and spans with a hash map over the
// names, the bytes in one sized read or a memory map. The baselines of the
// bundle cases.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plainbundle {

struct Index {
  struct Asset {
    std::string name;
    std::uint64_t offset = 0, length = 0;
  };
  std::vector<Asset> assets;
  std::unordered_map<std::string, size_t> byName;

  // data starts at the magic; false for anything that is not a whole header.
  bool Parse(std::string_view data) {
    size_t p = 0;
    auto need = [&](size_t n) { return data.size() - p >= n; };
    auto u = [&](size_t n) {
      std::uint64_t v = 0;
      for (size_t i = 0; i < n; ++i) v |= std::uint64_t(static_cast<unsigned char>(data[p + i])) << (8 * i);
      p += n;
      return v;
    };
    auto str = [&](std::string* out) {
      if (!need(2)) return false;
      size_t n = u(2);
      if (!need(n)) return false;
      if (out) out->assign(data.substr(p, n));
      p += n;
      return true;
    };
    if (!need(8) || std::memcmp(data.data(), "QBND", 4) != 0) return false;
    p = 8;
    if (!str(nullptr) || !need(4)) return false;
    size_t count = u(4);
    assets.clear();
    byName.clear();
    assets.resize(count);
    byName.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      Asset& a = assets[i];
      if (!str(&a.name) || !need(19)) return false;
      p += 1;  // kind
      a.offset = u(8);
      a.length = u(8);
      if (a.offset > data.size() || a.length > data.size() - a.offset) return false;
      for (size_t refs = u(2); refs > 0; --refs)
        if (!str(nullptr) || !str(nullptr)) return false;
      if (!need(2)) return false;
      for (size_t tags = u(2); tags > 0; --tags)
        if (!str(nullptr)) return false;
      byName.emplace(a.name, i);
    }
    return true;
  }

  // A copy of the named asset's bytes, or empty.
  std::string Copy(std::string_view data, const std::string& name) const {
    auto it = byName.find(name);
    if (it == byName.end()) return {};
    const Asset& a = assets[it->second];
    return std::string(data.substr(a.offset, a.length));
  }
};

// The whole file in one sized read.
inline bool ReadFile(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  ::fstat(fd, &st);
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < out.size()) {
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return got == out.size();
}

// A read-only map of the whole file.
struct Map {
  const char* data = nullptr;
  size_t size = 0;
  explicit Map(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    ::fstat(fd, &st);
    size = static_cast<size_t>(st.st_size);
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    data = p == MAP_FAILED ? nullptr : static_cast<const char*>(p);
  }
  ~Map() {
    if (data) ::munmap(const_cast<char*>(data), size);
  }
  std::string_view Bytes() const { return {data, data ? size : 0}; }
};

}  // namespace plainbundle
