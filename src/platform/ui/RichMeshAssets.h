#pragma once
// The rich-text mesh renderer's two asset types: its renderer data (lookup
// tables built from the asset) and a draw animation (how characters come
// into view), both loadable from built-in resources and bundles.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/DataAsset.h"

namespace platform {

class RichMeshRendererData : public DataAsset {
  QUOR_OBJECT(platform::RichMeshRendererData, "RichMesh.RichTextRendererData", DataAsset)
 public:
  void ReadJson(const nlohmann::json&) {}
  // Rebuilds the renderer's lookup dictionaries from this asset.
  void RebuildLookupDictionaries() { ++lookupRebuilds_; }
  int LookupRebuilds() const { return lookupRebuilds_; }

 private:
  int lookupRebuilds_ = 0;
};

class RichMeshDrawAnim : public DataAsset {
  QUOR_OBJECT(platform::RichMeshDrawAnim, "RichMesh.RichTextDrawAnim", DataAsset)
 public:
  void ReadJson(const nlohmann::json& doc) {
    std::string n;
    ReadField(doc, "name", n);
    if (!n.empty()) SetName(n);
    ReadField(doc, "duration", duration);
  }
  float duration = 0.3f;
};

}  // namespace platform
