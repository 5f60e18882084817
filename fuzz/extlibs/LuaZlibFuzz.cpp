// zlib through Lua on arbitrary bytes: inflating must fail cleanly or give
// bytes, and deflating the input must inflate back to the same bytes.
#include "extlibs/ExtLibs.h"
#include "support/FuzzSupport.h"

static const char* kScript = R"lua(
local zlib = require("zlib")
function fuzz(s)
  pcall(function() return zlib.inflate()(s) end)
  local packed = zlib.deflate()(s, "finish")
  local ok, plain = pcall(function() return zlib.inflate()(packed) end)
  if not ok or plain ~= s then fail("deflate/inflate round trip lost bytes") end
end
)lua";

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static lua_State* L = fuzz::LuaWith(kScript, luaopen_extlibs);
  fuzz::LuaRun(L, fuzz::Text(data, size));
  return 0;
}
