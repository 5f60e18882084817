#pragma once
// Fonts are raw assets of the font kind; text components keep the asset as
// loaded so bundle reference counts stay with the bundle's own object.

#include <memory>
#include <string>

#include "platform/Asset.h"

namespace platform {

inline constexpr const char* kFontTypeName = "Engine.Font";

bool IsFont(const Object* o);
inline bool IsFont(const std::shared_ptr<Object>& o) { return IsFont(o.get()); }
// The engine's text form of a font object: "name (Engine.Font)".
std::string FontText(const Asset& font);

}  // namespace platform
