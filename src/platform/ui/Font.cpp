#include "platform/ui/Font.h"

namespace platform {

bool IsFont(const Object* o) {
  auto* a = dynamic_cast<const Asset*>(o);
  return a && !a->IsDestroyed() && a->Kind() == AssetKind::Font;
}

std::string FontText(const Asset& font) { return font.Name() + " (" + kFontTypeName + ")"; }

}  // namespace platform
