#include "platform/BundleFormat.h"

#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

class Writer {
 public:
  void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U16(std::uint16_t v) {
    for (int i = 0; i < 2; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Str(std::string_view s) {
    U16(Count16(s.size(), "name"));
    out_.append(s);
  }
  static std::uint16_t Count16(size_t n, const char* what) {
    if (n > 0xFFFF) throw std::length_error(std::string("bundle field too long: ") + what);
    return static_cast<std::uint16_t>(n);
  }
  std::string& Out() { return out_; }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}
  bool U8(std::uint8_t& v) {
    if (Remaining() < 1) return false;
    v = static_cast<std::uint8_t>(data_[pos_++]);
    return true;
  }
  template <class T>
  bool Uint(T& v) {
    if (Remaining() < sizeof(T)) return false;
    v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
      v |= static_cast<T>(static_cast<std::uint8_t>(data_[pos_ + i])) << (8 * i);
    pos_ += sizeof(T);
    return true;
  }
  bool Str(std::string& s) {
    std::uint16_t n = 0;
    if (!Uint(n) || Remaining() < n) return false;
    s.assign(data_.substr(pos_, n));
    pos_ += n;
    return true;
  }
  size_t Remaining() const { return data_.size() - pos_; }

 private:
  std::string_view data_;
  size_t pos_ = 0;
};

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

bool Slice(std::string_view data, std::uint64_t off, std::uint64_t len, std::string& out) {
  if (off > data.size() || len > data.size() - off) return false;
  out.assign(data.substr(static_cast<size_t>(off), static_cast<size_t>(len)));
  return true;
}

}  // namespace

std::string EncodeBundle(const BundleContents& c) {
  // Offsets are fixed-width, so a first pass with zeros gives the header size.
  auto header = [&](std::uint64_t base) {
    Writer w;
    w.Out().append(kBundleMagic, 4);
    w.U16(kBundleFormatVersion);
    w.U16(c.sceneBundle ? 1 : 0);
    w.Str(c.name);
    w.U32(static_cast<std::uint32_t>(c.assets.size()));
    std::uint64_t off = base;
    for (const auto& a : c.assets) {
      w.Str(a.name);
      w.U8(static_cast<std::uint8_t>(a.kind));
      w.U64(off);
      w.U64(a.payload.size());
      off += a.payload.size();
      w.U16(Writer::Count16(a.refs.size(), "refs"));
      for (const auto& r : a.refs) {
        w.Str(r.bundle);
        w.Str(r.asset);
      }
      w.U16(Writer::Count16(a.lateAtlasTags.size(), "late atlas tags"));
      for (const auto& t : a.lateAtlasTags) w.Str(t);
    }
    w.U32(static_cast<std::uint32_t>(c.scenes.size()));
    for (const auto& s : c.scenes) {
      w.Str(s.path);
      w.U64(off);
      w.U64(s.payload.size());
      off += s.payload.size();
    }
    return std::move(w.Out());
  };
  std::string out = header(0);
  out = header(out.size());
  for (const auto& a : c.assets) out += a.payload;
  for (const auto& s : c.scenes) out += s.payload;
  return out;
}

std::optional<BundleContents> DecodeBundle(std::string_view data, std::string* error) {
  Reader r(data);
  BundleContents c;
  if (data.size() < 4 || std::memcmp(data.data(), kBundleMagic, 4) != 0) {
    Fail(error, "bad magic (not a bundle, or a wrong prefix length)");
    return std::nullopt;
  }
  std::uint32_t magic = 0;
  std::uint16_t version = 0, flags = 0;
  r.Uint(magic);
  if (!r.Uint(version) || !r.Uint(flags)) {
    Fail(error, "truncated header");
    return std::nullopt;
  }
  if (version != kBundleFormatVersion) {
    Fail(error, "unsupported container version " + std::to_string(version));
    return std::nullopt;
  }
  c.sceneBundle = (flags & 1) != 0;
  std::uint32_t count = 0;
  if (!r.Str(c.name) || !r.Uint(count)) {
    Fail(error, "truncated header");
    return std::nullopt;
  }
  // Each asset record takes at least 23 bytes: a hostile count cannot make us reserve much.
  if (count > r.Remaining() / 23) {
    Fail(error, "asset count exceeds the file");
    return std::nullopt;
  }
  struct Span {
    std::uint64_t off = 0, len = 0;
  };
  std::vector<Span> assetSpans(count);
  c.assets.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    BundleEntry& a = c.assets[i];
    std::uint8_t kind = 0;
    std::uint16_t n = 0;
    if (!r.Str(a.name) || !r.U8(kind) || !r.Uint(assetSpans[i].off) || !r.Uint(assetSpans[i].len) ||
        !r.Uint(n)) {
      Fail(error, "truncated asset table");
      return std::nullopt;
    }
    if (kind < 1 || kind > 10) {
      Fail(error, "unknown asset kind " + std::to_string(kind) + " for " + a.name);
      return std::nullopt;
    }
    a.kind = static_cast<AssetKind>(kind);
    a.refs.resize(n);
    for (auto& ref : a.refs) {
      if (!r.Str(ref.bundle) || !r.Str(ref.asset)) {
        Fail(error, "truncated asset table");
        return std::nullopt;
      }
    }
    if (!r.Uint(n)) {
      Fail(error, "truncated asset table");
      return std::nullopt;
    }
    a.lateAtlasTags.resize(n);
    for (auto& t : a.lateAtlasTags) {
      if (!r.Str(t)) {
        Fail(error, "truncated asset table");
        return std::nullopt;
      }
    }
  }
  std::uint32_t scenes = 0;
  if (!r.Uint(scenes) || scenes > r.Remaining() / 18) {
    Fail(error, "truncated scene table");
    return std::nullopt;
  }
  std::vector<Span> sceneSpans(scenes);
  c.scenes.resize(scenes);
  for (std::uint32_t i = 0; i < scenes; ++i) {
    if (!r.Str(c.scenes[i].path) || !r.Uint(sceneSpans[i].off) || !r.Uint(sceneSpans[i].len)) {
      Fail(error, "truncated scene table");
      return std::nullopt;
    }
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!Slice(data, assetSpans[i].off, assetSpans[i].len, c.assets[i].payload)) {
      Fail(error, "payload of " + c.assets[i].name + " runs past the end (truncated file)");
      return std::nullopt;
    }
  }
  for (std::uint32_t i = 0; i < scenes; ++i) {
    if (!Slice(data, sceneSpans[i].off, sceneSpans[i].len, c.scenes[i].payload)) {
      Fail(error, "scene " + c.scenes[i].path + " runs past the end (truncated file)");
      return std::nullopt;
    }
  }
  return c;
}

}  // namespace platform
