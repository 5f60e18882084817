// The "pb" module on arbitrary bytes, from Lua. The first byte picks what
// the rest is: wire bytes of one of the fixture messages (a message that
// decodes must encode and decode again), or a descriptor set to load.
#include "extlibs/ExtLibs.h"
#include "support/FuzzSupport.h"

static const char* kScript = R"lua(
local pb = require("pb")
local types = {"quor.test.Player", "quor.test.Item", "quor.legacy.Config"}
local function fixtures()
  pb.clear()
  assert(pb.loadfile(QUOR_PB_DESCRIPTORS))
end
fixtures()
function fuzz(s)
  if #s == 0 then return end
  local pick = s:byte(1)
  local rest = s:sub(2)
  if pick == 255 then
    pcall(pb.load, rest)
    pcall(pb.types)
    fixtures()
    return
  end
  local t = types[pick % #types + 1]
  local msg = pb.decode(t, rest)
  if msg == nil then return end
  local bytes, err = pb.encode(t, msg)
  if bytes == nil then fail("a decoded " .. t .. " does not encode: " .. tostring(err)) end
  if pb.decode(t, bytes) == nil then fail("a re-encoded " .. t .. " does not decode") end
end
)lua";

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static lua_State* L = fuzz::LuaWith(
      (std::string("QUOR_PB_DESCRIPTORS = [[") + QUOR_PB_DESCRIPTORS + "]]\n" + kScript).c_str(), luaopen_extlibs);
  fuzz::LuaRun(L, fuzz::Text(data, size));
  return 0;
}
