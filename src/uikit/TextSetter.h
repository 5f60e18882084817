#pragma once
// Sets the text of the label on an object: the first of a UI text, a
// text-mesh UI text and (unless left out) a rich-text mesh found there. The
// label is looked up on first use and kept; when the object has none, every
// later use looks again, so a label added afterwards is found.

#include <memory>
#include <string>
#include <string_view>

#include "platform/GameObject.h"

namespace platform {
class Text;
class MeshText;
class RichMeshText;
}  // namespace platform

namespace Oskrel {

class TextSetter {
 public:
  // Without rich text, only a UI text or a text-mesh text is taken.
  explicit TextSetter(bool richText = true) : takesRichText_(richText) {}

  // False when the object has no label (nothing set).
  bool Set(const platform::GameObject& owner, const std::string& text);
  // As Set; when there is no label it logs owner + " " + the object's scene
  // path + missing (the sentence naming the accepted labels).
  bool SetOrLog(const platform::GameObject& owner, const std::string& text, std::string_view ownerName,
                std::string_view missing);
  bool Bound() const;
  void Reset();

 private:
  bool Bind(const platform::GameObject& owner);
  std::weak_ptr<platform::Text> text_;
  std::weak_ptr<platform::MeshText> meshText_;
  std::weak_ptr<platform::RichMeshText> richText_;
  int kind_ = 0;  // 0 unbound, 1 UI text, 2 text-mesh, 3 rich-text mesh
  bool takesRichText_ = true;
};

}  // namespace Oskrel
