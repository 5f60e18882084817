#pragma once
// The rich-text mesh renderer's text component (UI or world). This is its
// text-holding core: text get and set (a real change marks it for a new
// layout) and the font applied at the next rebuild.

#include <memory>
#include <string>

#include "platform/Asset.h"
#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"

namespace platform {

class RichMeshText : public Behaviour {
  QUOR_OBJECT(platform::RichMeshText, "RichMesh.RichMeshText", Behaviour)
 public:
  static void Describe(TypeBuilder<RichMeshText>& b);

  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  const std::shared_ptr<Asset>& font() const { return font_; }
  // Takes effect at the next rebuild.
  void SetFont(std::shared_ptr<Asset> f);

  bool LayoutDirty() const { return dirty_; }
  // Lays the text out again when it changed.
  void Rebuild();
  int TextChanges() const { return textChanges_; }
  int RebuildCount() const { return rebuilds_; }

  void CopyFrom(const Component& original, const CloneMap& map) override;

 private:
  std::string text_;
  std::shared_ptr<Asset> font_;
  bool dirty_ = true;
  int textChanges_ = 0;
  int rebuilds_ = 0;
};

}  // namespace platform
