#pragma once
// The text-mesh renderer's text component, as UI text on a canvas or as a
// world text with its own sorting order. Headless it keeps its text and
// lays glyphs out with the shared generator (tags and white space draw no
// quad). Not a plain UI text: lookups for either kind find only their own.

#include <memory>
#include <string>

#include "platform/Asset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextGenerator.h"

namespace platform {

class MeshText : public MaskableGraphic {
  QUOR_OBJECT(platform::MeshText, "TextMesh.MeshText", MaskableGraphic)
 public:
  static void Describe(TypeBuilder<MeshText>& b);

  const std::string& text() const { return text_; }
  // Marks the mesh dirty only when the text really changes.
  void SetText(const std::string& t);
  const std::shared_ptr<Asset>& font() const { return font_; }
  void SetFont(std::shared_ptr<Asset> f);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float s);
  // Sorting order of the world form.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int v) { sortingOrder_ = v; }

  // Text changes since creation (the test view of real changes).
  int TextChanges() const { return textChanges_; }

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::string text_;
  std::shared_ptr<Asset> font_;
  float fontSize_ = 36;
  int sortingOrder_ = 0;
  int textChanges_ = 0;
};

}  // namespace platform
