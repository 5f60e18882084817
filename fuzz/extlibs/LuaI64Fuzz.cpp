// The 64-bit integer module on arbitrary text, from Lua: whatever
// fromstring reads must print back to a text it reads as the same value.
#include "extlibs/ExtLibs.h"
#include "support/FuzzSupport.h"

static const char* kScript = R"lua(
local i64 = require("i64lib")
local function try(f, ...) local ok, r = pcall(f, ...) if ok then return r end end
function fuzz(s)
  local v = try(i64.fromstring, s)
  if v == nil then return end
  local t = i64.tostring(v)
  local back = try(i64.fromstring, t)
  if back == nil or not i64.eq(back, v) then fail("tostring does not read back: " .. s .. " -> " .. t) end
  i64.utostring(v)
  i64.tohex(v)
  i64.tonumber(v)
  i64.compare(v, back)
  i64.ucompare(v, i64.fromnumber(1))
  i64.lt(v, back)
  i64.le(v, back)
  local n = tonumber(s)
  if n then try(i64.fromnumber, n) end
end
)lua";

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static lua_State* L = fuzz::LuaWith(kScript, luaopen_extlibs);
  fuzz::LuaRun(L, fuzz::Text(data, size));
  return 0;
}
