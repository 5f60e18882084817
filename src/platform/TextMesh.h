#pragma once
// The engine's legacy 3D text mesh: a text drawn in the world by the mesh
// renderer beside it (which holds the sorting order). Headless it keeps its
// text and counts real changes.

#include <string>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

namespace platform {

class MeshRenderer;

class TextMesh : public Component {
  QUOR_OBJECT(platform::TextMesh, "Engine.TextMesh", Component)
 public:
  static void Describe(TypeBuilder<TextMesh>& b);

  const std::string& text() const { return text_; }
  // Counts only real changes.
  void SetText(const std::string& t);
  int TextChanges() const { return textChanges_; }

  int fontSize = 0;
  float characterSize = 1;
  Color color{1, 1, 1, 1};

  // The renderer that draws this text (on the same object), null when none.
  std::shared_ptr<MeshRenderer> renderer() const;

  void CopyFrom(const Component& original, const CloneMap& map) override;

 private:
  std::string text_;
  int textChanges_ = 0;
};

}  // namespace platform
