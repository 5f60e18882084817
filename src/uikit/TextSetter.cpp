#include "uikit/TextSetter.h"

#include "core/utils/Extension.h"
#include "platform/Log.h"

#include "platform/ui/MeshText.h"
#include "platform/ui/RichMeshText.h"
#include "platform/ui/Text.h"

namespace Oskrel {

bool TextSetter::Bound() const {
  switch (kind_) {
    case 1: return !platform::IsNull(text_.lock());
    case 2: return !platform::IsNull(meshText_.lock());
    case 3: return !platform::IsNull(richText_.lock());
    default: return false;
  }
}

void TextSetter::Reset() {
  kind_ = 0;
  text_.reset();
  meshText_.reset();
  richText_.reset();
}

bool TextSetter::Bind(const platform::GameObject& owner) {
  Reset();
  if (auto t = owner.GetComponent<platform::Text>()) {
    text_ = t;
    kind_ = 1;
  } else if (auto m = owner.GetComponent<platform::MeshText>()) {
    meshText_ = m;
    kind_ = 2;
  } else if (auto r = takesRichText_ ? owner.GetComponent<platform::RichMeshText>() : nullptr) {
    richText_ = r;
    kind_ = 3;
  }
  return kind_ != 0;
}

bool TextSetter::Set(const platform::GameObject& owner, const std::string& text) {
  // A label destroyed since the last use counts as never found.
  if (!Bound() && !Bind(owner)) return false;
  switch (kind_) {
    case 1: text_.lock()->SetText(text); break;
    case 2: meshText_.lock()->SetText(text); break;
    default: richText_.lock()->SetText(text); break;
  }
  return true;
}

bool TextSetter::SetOrLog(const platform::GameObject& owner, const std::string& text, std::string_view ownerName,
                          std::string_view missing) {
  if (Set(owner, text)) return true;
  platform::Debug::LogError(std::string(ownerName) + " " + Extension::ScenePath(*owner.transform()) +
                                std::string(missing),
                            &owner);
  return false;
}

}  // namespace Oskrel
