#include "platform/BundleFormat.h"

#include <bit>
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
  explicit Reader(std::string_view data, size_t pos = 0) : data_(data), pos_(pos) {}
  bool U8(std::uint8_t& v) {
    if (Remaining() < 1) return false;
    v = static_cast<std::uint8_t>(data_[pos_++]);
    return true;
  }
  // Little-endian, as the container stores it (and as the targets are).
  template <class T>
  bool Uint(T& v) {
    if (Remaining() < sizeof(T)) return false;
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(&v, data_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }
  bool Str(std::string_view& s) {
    std::uint16_t n = 0;
    if (!Uint(n) || Remaining() < n) return false;
    s = std::string_view(data_.data() + pos_, n);  // in range: checked above
    pos_ += n;
    return true;
  }
  // Skips one name without reading it.
  bool SkipStr() {
    std::uint16_t n = 0;
    if (!Uint(n) || Remaining() < n) return false;
    pos_ += n;
    return true;
  }
  // A payload span of the whole data.
  bool Span(std::string_view& out) {
    std::uint64_t off = 0, len = 0;
    if (!Uint(off) || !Uint(len)) return false;
    spanOk_ = off <= data_.size() && len <= data_.size() - off;
    out = spanOk_ ? std::string_view(data_.data() + off, static_cast<size_t>(len)) : std::string_view();
    return true;
  }
  bool SpanOk() const { return spanOk_; }
  size_t Pos() const { return pos_; }
  size_t Remaining() const { return data_.size() - pos_; }

 private:
  std::string_view data_;
  size_t pos_ = 0;
  bool spanOk_ = true;
};

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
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

bool DecodeBundleIndex(std::string_view data, BundleIndex& c, std::string* error) {
  Reader r(data);
  c = BundleIndex();
  if (data.size() < 4 || std::memcmp(data.data(), kBundleMagic, 4) != 0)
    return Fail(error, "bad magic (not a bundle, or a wrong prefix length)");
  std::uint32_t magic = 0;
  std::uint16_t version = 0, flags = 0;
  r.Uint(magic);
  if (!r.Uint(version) || !r.Uint(flags)) return Fail(error, "truncated header");
  if (version != kBundleFormatVersion)
    return Fail(error, "unsupported container version " + std::to_string(version));
  c.sceneBundle = (flags & 1) != 0;
  std::uint32_t count = 0;
  if (!r.Str(c.name) || !r.Uint(count)) return Fail(error, "truncated header");
  // Each asset record takes at least 23 bytes: a hostile count cannot make us reserve much.
  if (count > r.Remaining() / 23) return Fail(error, "asset count exceeds the file");
  // A payload past the end is reported after the tables, as a truncated file.
  std::optional<size_t> badAsset;
  c.assets.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    BundleIndexEntry& a = c.assets[i];
    std::uint8_t kind = 0;
    if (!r.Str(a.name) || !r.U8(kind) || !r.Span(a.payload) || !r.Uint(a.refCount))
      return Fail(error, "truncated asset table");
    if (kind < 1 || kind > 10)
      return Fail(error, "unknown asset kind " + std::to_string(kind) + " for " + std::string(a.name));
    if (!r.SpanOk() && !badAsset) badAsset = i;
    a.kind = static_cast<AssetKind>(kind);
    a.refsAt = r.Pos();
    for (std::uint16_t k = 0; k < a.refCount; ++k)
      if (!r.SkipStr() || !r.SkipStr()) return Fail(error, "truncated asset table");
    if (!r.Uint(a.tagCount)) return Fail(error, "truncated asset table");
    for (std::uint16_t k = 0; k < a.tagCount; ++k)
      if (!r.SkipStr()) return Fail(error, "truncated asset table");
  }
  std::uint32_t scenes = 0;
  if (!r.Uint(scenes) || scenes > r.Remaining() / 18) return Fail(error, "truncated scene table");
  std::optional<size_t> badScene;
  c.scenes.resize(scenes);
  for (std::uint32_t i = 0; i < scenes; ++i) {
    if (!r.Str(c.scenes[i].path) || !r.Span(c.scenes[i].payload)) return Fail(error, "truncated scene table");
    if (!r.SpanOk() && !badScene) badScene = i;
  }
  if (badAsset)
    return Fail(error, "payload of " + std::string(c.assets[*badAsset].name) + " runs past the end (truncated file)");
  if (badScene)
    return Fail(error, "scene " + std::string(c.scenes[*badScene].path) + " runs past the end (truncated file)");
  return true;
}

std::vector<BundleAssetRef> EntryReferences(std::string_view bytes, const BundleIndexEntry& e) {
  std::vector<BundleAssetRef> out(e.refCount);
  Reader r(bytes, e.refsAt);
  std::string_view bundle, asset;
  for (auto& ref : out) {
    r.Str(bundle);  // checked when the index was read
    r.Str(asset);
    ref.bundle.assign(bundle);
    ref.asset.assign(asset);
  }
  return out;
}

std::vector<std::string> EntryLateAtlasTags(std::string_view bytes, const BundleIndexEntry& e) {
  std::vector<std::string> out(e.tagCount);
  Reader r(bytes, e.refsAt);
  for (std::uint16_t k = 0; k < e.refCount; ++k) {
    r.SkipStr();
    r.SkipStr();
  }
  std::uint16_t n = 0;
  r.Uint(n);
  std::string_view tag;
  for (auto& t : out) {
    r.Str(tag);
    t.assign(tag);
  }
  return out;
}

std::optional<BundleContents> DecodeBundle(std::string_view data, std::string* error) {
  BundleIndex index;
  if (!DecodeBundleIndex(data, index, error)) return std::nullopt;
  BundleContents c;
  c.name.assign(index.name);
  c.sceneBundle = index.sceneBundle;
  c.assets.resize(index.assets.size());
  for (size_t i = 0; i < index.assets.size(); ++i) {
    const BundleIndexEntry& e = index.assets[i];
    BundleEntry& a = c.assets[i];
    a.name.assign(e.name);
    a.kind = e.kind;
    a.payload.assign(e.payload);
    a.refs = EntryReferences(data, e);
    a.lateAtlasTags = EntryLateAtlasTags(data, e);
  }
  c.scenes.resize(index.scenes.size());
  for (size_t i = 0; i < index.scenes.size(); ++i) {
    c.scenes[i].path.assign(index.scenes[i].path);
    c.scenes[i].payload.assign(index.scenes[i].payload);
  }
  return c;
}

}  // namespace platform
