#pragma once
// The first result of a chunk as text, for compact expectations in tests.

#include <cstdint>
#include <string>

#include "platform/lua/LuaEnv.h"

namespace quortest {

// Text as is, booleans and integers spelled out; "nil" for no result or
// nil, "<not text>" for anything else.
inline std::string FirstText(platform::lua::LuaEnv& env, const std::string& code) {
  auto r = env.DoString(code);
  if (r.empty() || r[0].IsNil()) return "nil";
  if (auto* s = r[0].If<std::string>()) return *s;
  if (auto* b = r[0].If<bool>()) return *b ? "true" : "false";
  if (auto* i = r[0].If<int64_t>()) return std::to_string(*i);
  return "<not text>";
}

}  // namespace quortest
