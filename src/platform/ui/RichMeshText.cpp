#include "platform/ui/RichMeshText.h"

#include "platform/Log.h"
#include "platform/ui/Font.h"

namespace platform {

void RichMeshText::Describe(TypeBuilder<RichMeshText>& b) { b.Property("text", &RichMeshText::SetText); }

void RichMeshText::SetText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  ++textChanges_;
  dirty_ = true;
}

void RichMeshText::SetFont(std::shared_ptr<Asset> f) {
  if (f && !IsFont(f.get())) {
    Debug::LogError("RichMeshText.font: " + f->Name() + " is not a font", this);
    return;
  }
  font_ = std::move(f);
  dirty_ = true;
}

void RichMeshText::Rebuild() {
  if (!dirty_) return;
  dirty_ = false;
  ++rebuilds_;
}

void RichMeshText::CopyFrom(const Component& original, const CloneMap& map) {
  Behaviour::CopyFrom(original, map);
  const auto& o = static_cast<const RichMeshText&>(original);
  text_ = o.text_;
  font_ = o.font_;
  dirty_ = true;
}

}  // namespace platform
