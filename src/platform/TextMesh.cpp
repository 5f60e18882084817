#include "platform/TextMesh.h"

#include "platform/GameObject.h"
#include "platform/Renderers.h"

namespace platform {

void TextMesh::Describe(TypeBuilder<TextMesh>& b) {
  b.Property("text", &TextMesh::SetText)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("color", &TextMesh::color)
      .Requires<MeshRenderer>();
}

void TextMesh::SetText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  ++textChanges_;
}

std::shared_ptr<MeshRenderer> TextMesh::renderer() const { return GetComponent<MeshRenderer>(); }

void TextMesh::CopyFrom(const Component& original, const CloneMap& map) {
  Component::CopyFrom(original, map);
  text_ = static_cast<const TextMesh&>(original).text_;
}

}  // namespace platform
