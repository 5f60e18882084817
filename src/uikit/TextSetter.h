#pragma once
// Sets the text of the label on an object: the first of a UI text, a
// text-mesh UI text and a rich-text mesh found there. The label is looked up
// on first use and kept; when the object has none, every later use looks
// again, so a label added afterwards is found.

#include <memory>
#include <string>

#include "platform/GameObject.h"

namespace platform {
class Text;
class MeshText;
class RichMeshText;
}  // namespace platform

namespace Oskrel {

class TextSetter {
 public:
  // False when the object has no label (nothing set).
  bool Set(const platform::GameObject& owner, const std::string& text);
  bool Bound() const;
  void Reset();

 private:
  bool Bind(const platform::GameObject& owner);
  std::weak_ptr<platform::Text> text_;
  std::weak_ptr<platform::MeshText> meshText_;
  std::weak_ptr<platform::RichMeshText> richText_;
  int kind_ = 0;  // 0 unbound, 1 UI text, 2 text-mesh, 3 rich-text mesh
};

}  // namespace Oskrel
