#pragma once
// Composite formatting of locale texts: "{index[,width][:format]}" with
// "{{" and "}}" for literal braces. One fixed culture: "N<d>" groups with
// "," and rounds half away from zero, "F<d>" is fixed-point, "D<d>" pads
// integers with zeros; anything else (and no format) is the plain text of
// the value: decimal integers, shortest round-trip doubles, "True"/"False",
// "" for null.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Object.h"

namespace Oskrel::Locale {

using FormatArg = std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<platform::Object>>;
using FormatArgs = std::vector<FormatArg>;

// The formatted text, or nullopt with the reason in `error` when the format
// string is malformed or names an argument that is not there.
std::optional<std::string> CompositeFormat(std::string_view format, const FormatArgs& args, std::string* error = nullptr);

// CompositeFormat appending to `out`, for callers that reuse one buffer.
// False with the reason in `error` as above; `out` then holds a part.
bool AppendCompositeFormat(std::string& out, std::string_view format, std::span<const FormatArg> args,
                           std::string* error = nullptr);

// One argument as text under a format pattern (empty: plain text).
std::string FormatValue(const FormatArg& arg, std::string_view pattern);

}  // namespace Oskrel::Locale
