#pragma once
// Assets that come out of bundles. Each keeps the cross-bundle references
// resolved when it was loaded; an unresolved one stays marked missing, so a
// dependency loaded too late is visible on the asset and on its clones.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/BundleFormat.h"
#include "platform/Object.h"

namespace platform {

struct AssetReference {
  std::string bundle;
  std::string asset;
  std::shared_ptr<Object> target;  // null when it did not resolve at load time
  bool Missing() const { return target == nullptr; }
  // Resolved once, but its bundle has since been unloaded.
  bool Destroyed() const { return target != nullptr && target->IsDestroyed(); }
};

class Asset : public Object {
  QUOR_OBJECT(platform::Asset, "Engine.Asset", Object)
 public:
  Asset(std::string name, AssetKind kind) : Object(std::move(name)), kind_(kind) {}

  AssetKind Kind() const { return kind_; }
  const std::vector<AssetReference>& References() const { return refs_; }
  std::vector<AssetReference> MissingReferences() const;
  const std::vector<std::string>& LateAtlasTags() const { return lateAtlasTags_; }

  // A new, independent copy (the engine's instantiate of a non-scene asset).
  // It keeps the references and the asset it came from, so it outlives an
  // unload of the bundle while those turn destroyed.
  virtual std::shared_ptr<Asset> Clone() const = 0;
  const std::shared_ptr<const Asset>& Source() const { return source_; }

  void SetReferences(std::vector<AssetReference> refs) { refs_ = std::move(refs); }
  void SetLateAtlasTags(std::vector<std::string> tags) { lateAtlasTags_ = std::move(tags); }

 protected:
  void CopyLinksFrom(const Asset& from) {
    refs_ = from.refs_;
    lateAtlasTags_ = from.lateAtlasTags_;
    source_ = std::static_pointer_cast<const Asset>(from.shared_from_this());
  }

 private:
  AssetKind kind_;
  std::vector<AssetReference> refs_;
  std::vector<std::string> lateAtlasTags_;
  std::shared_ptr<const Asset> source_;
};

// A scene-object template or a scene description: a JSON tree of
// {name, active, layer, tag, transform, children[], components[{type, fields}]}.
class PrefabAsset : public Asset {
  QUOR_OBJECT(platform::PrefabAsset, "Engine.PrefabAsset", Asset)
 public:
  PrefabAsset(std::string name, nlohmann::json doc)
      : Asset(std::move(name), AssetKind::Template), doc_(std::move(doc)) {}
  const nlohmann::json& Document() const { return doc_; }
  std::shared_ptr<Asset> Clone() const override;

 private:
  nlohmann::json doc_;
};

// Fonts, audio clips, materials, settings and generic assets: the payload is
// kept as bytes and the kind says what it is.
class RawAsset : public Asset {
  QUOR_OBJECT(platform::RawAsset, "Engine.RawAsset", Asset)
 public:
  RawAsset(std::string name, AssetKind kind, std::string bytes)
      : Asset(std::move(name), kind), bytes_(std::move(bytes)) {}
  const std::string& Bytes() const { return bytes_; }
  std::shared_ptr<Asset> Clone() const override;

 private:
  std::string bytes_;
};

}  // namespace platform
