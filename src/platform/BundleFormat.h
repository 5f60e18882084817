#pragma once
// The bundle container: a little-endian binary header with a magic value,
// then named, typed payloads. Bytes before the container (the name-derived
// prefix) are skipped by the opener and never read here.
//
//   magic "QBND" | version u16 | flags u16 (bit0 = scene bundle)
//   name: u16 len + UTF-8
//   asset_count u32, per asset:
//     name (u16 len + UTF-8) | kind u8 | payload offset u64 | length u64
//     refs: u16 count x (bundle name, asset name)
//     late atlas tags: u16 count x tag
//   scene_count u32, per scene: path (u16 len + UTF-8) | offset u64 | length u64
//   payloads (offsets count from the header start)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AssetKind : std::uint8_t {
  Text = 1,
  SpriteAtlas = 2,
  Sprite = 3,
  Template = 4,
  Manifest = 5,
  Font = 6,
  AudioClip = 7,
  Material = 8,
  Generic = 9,
  Settings = 10,
};

struct BundleAssetRef {
  std::string bundle;
  std::string asset;
  friend bool operator==(const BundleAssetRef&, const BundleAssetRef&) = default;
};

struct BundleEntry {
  std::string name;
  AssetKind kind = AssetKind::Text;
  std::string payload;
  std::vector<BundleAssetRef> refs;
  std::vector<std::string> lateAtlasTags;
};

struct BundleSceneEntry {
  std::string path;
  std::string payload;
};

struct BundleContents {
  std::string name;  // the bundle's identity: its file name
  bool sceneBundle = false;
  std::vector<BundleEntry> assets;
  std::vector<BundleSceneEntry> scenes;
};

inline constexpr char kBundleMagic[4] = {'Q', 'B', 'N', 'D'};
inline constexpr std::uint16_t kBundleFormatVersion = 1;

// Serialises a bundle. Throws std::length_error when a name or a count does
// not fit its field (a builder bug, not bad input).
std::string EncodeBundle(const BundleContents& contents);

// Parses container bytes (starting at the magic). Bad magic, an unknown
// version or kind, and any field or payload running past the end give
// nullopt with the reason in *error.
std::optional<BundleContents> DecodeBundle(std::string_view bytes, std::string* error = nullptr);

// The header of a container as views into its bytes: what an opener needs
// without copying a name or a payload. Every view, and every span, was
// checked against the bytes, which must outlive the index.
struct BundleIndexEntry {
  std::string_view name;
  AssetKind kind = AssetKind::Text;
  std::string_view payload;
  std::uint16_t refCount = 0;
  std::uint16_t tagCount = 0;
  size_t refsAt = 0;  // where the references start, from the header start
};

struct BundleIndexScene {
  std::string_view path;
  std::string_view payload;
};

struct BundleIndex {
  std::string_view name;
  bool sceneBundle = false;
  std::vector<BundleIndexEntry> assets;
  std::vector<BundleIndexScene> scenes;
};

// The same checks and reasons as DecodeBundle.
bool DecodeBundleIndex(std::string_view bytes, BundleIndex& out, std::string* error = nullptr);
// An entry's references and late atlas tags, read from the bytes its index came from.
std::vector<BundleAssetRef> EntryReferences(std::string_view bytes, const BundleIndexEntry& entry);
std::vector<std::string> EntryLateAtlasTags(std::string_view bytes, const BundleIndexEntry& entry);

}  // namespace platform
