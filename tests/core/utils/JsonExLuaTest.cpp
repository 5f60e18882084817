// JsonEx as the scripts reach it: JSON text to Lua tables shaped like the
// "rapidjson" module's, with the element types named by text.
#include <gtest/gtest.h>

#include <string>

#include "core/ExtensionBuildIn.h"
#include "platform/Log.h"
#include "platform/lua/LuaBind.h"
#include "support/LuaText.h"

namespace {

class JsonExLuaTest : public ::testing::Test {
 protected:
  JsonExLuaTest() {
    ExtensionBuildIn::AddExt(env_.State());
    // Lists and dictionaries as one line of text, keys sorted, nulls and
    // nested tables spelled out.
    env_.DoString(R"(
      json = require("rapidjson")
      function show(v)
        if v == nil then return "nil" end
        if v == json.null then return "null" end
        if type(v) ~= "table" then return math.type(v) == "float" and string.format("%.2f", v) or tostring(v) end
        local kind = json.isarray(v) and "a" or (json.isobject(v) and "o" or "?")
        local keys = {}
        for k in pairs(v) do keys[#keys + 1] = k end
        table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
        local parts = {}
        for _, k in ipairs(keys) do parts[#parts + 1] = tostring(k) .. "=" .. show(v[k]) end
        return kind .. "{" .. table.concat(parts, ",") .. "}"
      end)");
  }
  std::string Run(const std::string& code) { return quortest::FirstText(env_, code); }
  platform::lua::LuaEnv env_;
};

TEST_F(JsonExLuaTest, ResultsAreTablesOfTheRequestedElementType) {
  struct Case {
    const char* call;
    const char* shown;
  };
  const Case cases[] = {
      // Any value: nested tables, null kept as rapidjson.null so the array keeps its length.
      {R"(DeserializeJson('[1, "two", {"b": true, "a": [2.5]}, null, {}]'))",
       "a{1=1,2=two,3=o{a=a{1=2.50},b=true},4=null,5=o{}}"},
      {"DeserializeJson('{\"a\": 1}')", "a{}"},
      {"DeserializeJson('   ')", "a{}"},
      {"DeserializeJson(nil)", "a{}"},
      {R"(DeserializeToDict('{"k": "v", "n": null}', 'System.String'))", "o{k=v,n=null}"},
      {R"(DeserializeToDict('{"a": 1, "b": [1]}'))", "o{a=1,b=a{1=1}}"},
      {R"(DeserializeToDict('{"a": 2}', 'Double'))", "o{a=2.00}"},
      {R"(DeserializeToDict('{"a": 300}', 'Int32'))", "o{a=300}"},
      {"DeserializeToDict('[1, 2]', 'Int32')", "o{}"},
      {"DeserializeToDict('[1, 2]')", "o{}"},
      {"DeserializeToDict('  ')", "o{}"},
      {"DeserializeToList('[1, -2, 3]', 'System.Int32')", "a{1=1,2=-2,3=3}"},
      {"DeserializeToList('[1, 2.5]', 'Single')", "a{1=1.00,2=2.50}"},
      {"DeserializeToList('[9007199254740993]', 'Int64')", "a{1=9007199254740993}"},
      {"DeserializeToList('[true, false]', 'Boolean')", "a{1=true,2=false}"},
      {"DeserializeToList('[255, 1]', 'System.Byte')", "a{1=255,2=1}"},
      {R"(DeserializeToList('[1, "a"]', 'Int32'))", "a{}"},  // not every element fits
      {R"(DeserializeToList('[1, "a"]'))", "a{1=1,2=a}"},
      {R"(DeserializeToList('["a", null]', 'String'))", "a{}"},
      {"DeserializeToList('{\"a\": 1}', 'Int32')", "a{}"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run(std::string("return show(CS.JsonEx.") + c.call + ")"), c.shown) << c.call;
}

TEST_F(JsonExLuaTest, ResultsEncodeBackWithTheirShape) {
  // Member order is the reader's; an empty object stays an object.
  EXPECT_EQ(Run(R"(
    local d = CS.JsonEx.DeserializeToDict('{"e": {}, "l": [], "n": null}')
    return json.encode(d.e) .. json.encode(d.l) .. json.encode(CS.JsonEx.DeserializeJson('[null, 1]')))"),
            "{}[][null,1]");
}

TEST_F(JsonExLuaTest, BadInputGivesEmptyOrNilWithALogLineAndBadCastsRaise) {
  platform::LogCapture log;
  EXPECT_EQ(Run("return show(CS.JsonEx.DeserializeJson('[1, 2'))"), "a{}");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "malformed JSON"));

  EXPECT_EQ(Run("return show(CS.JsonEx.DeserializeToList('[1]', 'Vector3'))"), "nil");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "no element type named \"Vector3\""));

  // Deeper than any real document: refused before it is built.
  EXPECT_EQ(Run("return show(CS.JsonEx.DeserializeJson(string.rep('[', 100000) .. string.rep(']', 100000)))"),
            "a{}");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "nested deeper"));
  // The deepest text accepted also reaches the script whole.
  EXPECT_EQ(Run("local t = CS.JsonEx.DeserializeJson(string.rep('[', 128) .. string.rep(']', 128)) "
                "local n = 1 while t[1] do t = t[1] n = n + 1 end return tostring(n)"),
            "128");

  // The element type of a member does not match: the invalid-cast error reaches the script.
  std::string err = Run(R"(
    local ok, e = pcall(CS.JsonEx.DeserializeToDict, '{"a": 1.5}', 'Int32')
    return tostring(ok) .. " " .. tostring(e))");
  EXPECT_EQ(err.rfind("false ", 0), 0u) << err;
  EXPECT_NE(err.find("cast"), std::string::npos) << err;
}

}  // namespace
