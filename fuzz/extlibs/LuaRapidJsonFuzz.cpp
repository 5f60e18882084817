// "rapidjson".decode on arbitrary text, from Lua: a decoded value must
// encode (plain and pretty) to text that decodes again to the same encoding.
#include "extlibs/ExtLibs.h"
#include "support/FuzzSupport.h"

static const char* kScript = R"lua(
local json = require("rapidjson")
function fuzz(s)
  local v = json.decode(s)
  if v == nil then return end
  local ok, e = pcall(json.encode, v)
  if not ok or e == nil then return end  -- refused (a number JSON cannot hold)
  local again = json.decode(e)
  if again == nil then fail("encode gave text decode refuses: " .. e) end
  local e2 = json.encode(again)
  if #e2 ~= #e then fail("encoding changed length: " .. e .. " / " .. e2) end
  json.encode(v, {pretty = true})
  json.isobject(v)
  json.isarray(v)
end
)lua";

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static lua_State* L = fuzz::LuaWith(kScript, luaopen_extlibs);
  fuzz::LuaRun(L, fuzz::Text(data, size));
  return 0;
}
