#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "extlibs/LuaTestState.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using extlibs::test::LuaTestState;

namespace {

class RapidJsonTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(lua.Run("json = require 'rapidjson'"), ""); }
  LuaTestState lua;
};

struct RoundTrip {
  const char* text;       // decoded, then encoded again with sorted keys
  const char* expected;   // nullptr: same as text
};

TEST_F(RapidJsonTest, DocumentsRoundTrip) {
  const RoundTrip cases[] = {
      {R"({"a":1,"b":[1,2,3],"c":{"d":null,"e":"x"}})", nullptr},
      {"{}", nullptr},
      {"[]", nullptr},
      {R"([{},[],{"e":[]},{"o":{}}])", nullptr},
      {R"("h\u00e9llo \u2713 \ud83d\ude00")", "\"h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x98\x80\""},
      {"\"ascii \\\"quoted\\\" \\\\ \\n\\t\"", nullptr},
      {R"("\u0000x")", nullptr},
      {"9007199254740993", nullptr},
      {"-9223372036854775808", nullptr},
      {"9223372036854775807", nullptr},
      {"[0.1,1.5,-2.25,1e300,1.0]", "[0.1,1.5,-2.25,1e300,1]"},
      {"[1,null,3]", nullptr},
      {"[true,false,null]", nullptr},
      {"null", nullptr},
      {" { \"z\" : 1 , \"a\" : [ ] } ", R"({"a":[],"z":1})"},
  };
  for (const RoundTrip& c : cases) {
    lua.SetString("text", c.text);
    lua.SetString("want", c.expected != nullptr ? c.expected : c.text);
    EXPECT_EQ(lua.Run(R"(
      local v, err = json.decode(text)
      assert(err == nil, err)
      expect(json.encode(v, {sort_keys = true}), want, "re-encoded")
    )"), "") << c.text;
  }
}

TEST_F(RapidJsonTest, DecodedValuesKeepTheirLuaTypes) {
  EXPECT_EQ(lua.Run(R"(
    local v = json.decode('{"big":9007199254740993,"f":2.0,"i":2,"u":18446744073709551615,' ..
                          '"n":null,"o":{},"a":[],"s":"\\u00e9"}')
    expect(v.big, 9007199254740993, "2^53 + 1")
    expect(math.type(v.f), "float", "2.0")
    expect(math.type(v.i), "integer", "2")
    expect(v.u, 18446744073709551615.0, "beyond int64 becomes a float")
    assert(v.n == json.null, "null sentinel")
    assert(json.isobject(v.o) and not json.isarray(v.o), "empty object")
    assert(json.isarray(v.a) and not json.isobject(v.a), "empty array")
    assert(json.isobject(v), "root object")
    expect(v.s, "\xc3\xa9", "unicode escape")
  )"), "");
}

TEST_F(RapidJsonTest, NumbersOfAnyLengthDecodeExactly) {
  // A long mantissa with a large negative exponent once crashed the reader.
  lua.SetString("long", std::string(22, '7') + "." + std::string(125, '9'));
  EXPECT_EQ(lua.Run(R"(
    expect(json.decode(long .. "e-370"), 0.0, "underflows")
    local v = json.decode(long .. "e-300")
    assert(math.abs(v / 7.777777777777778e-279 - 1) < 1e-15, show(v))
    expect(json.decode("0.1"), 0.1, "correctly rounded")
    expect(json.decode("1e-400"), 0.0, "underflow is zero")
    expect(math.type(json.decode("-9223372036854775808")), "integer", "int64 minimum")
    expect(json.decode("-9223372036854775809"), -9223372036854775809.0, "below int64 is a float")
    local v2, err = json.decode("[1e400]")
    assert(v2 == nil and err:find("too big"), tostring(err))
  )"), "");
}

TEST_F(RapidJsonTest, EncodesLuaTables) {
  struct Case {
    const char* lua;
    const char* json;
  };
  const Case cases[] = {
      {"{1, 2, 3}", "[1,2,3]"},
      {"{}", "{}"},
      {"json.array()", "[]"},
      {"json.object({})", "{}"},
      {"json.array({1, 2})", "[1,2]"},
      {"json.object({'a', 'b'})", "{}"},
      {"{[1] = 'a', [3] = 'c'}", R"(["a",null,"c"])"},
      {"{1, 2, x = 3}", "[1,2]"},
      {"{[0] = 0}", "{}"},
      {"{[1.5] = true}", "{}"},
      {"{x = json.null}", R"({"x":null})"},
      {"{1.0, -0.5, math.mininteger}", "[1,-0.5,-9223372036854775808]"},
      {"'line\\nbreak \\1'", R"("line\nbreak \u0001")"},
      {"setmetatable({}, {__jsontype = 'array'})", "[]"},
      {"{b = {y = 1, x = 2}, a = {}}", R"({"a":{},"b":{"x":2,"y":1}})"},
  };
  for (const Case& c : cases) {
    lua.SetString("want", c.json);
    EXPECT_EQ(lua.Run(std::string("expect(json.encode(") + c.lua + ", {sort_keys = true}), want)"), "")
        << c.lua;
  }
}

TEST_F(RapidJsonTest, EncodeOptions) {
  EXPECT_EQ(lua.Run(R"(
    expect(json.encode({}, {empty_table_as_array = true}), "[]", "empty as array")
    expect(json.encode({a = {}}, {empty_table_as_array = true}), '{"a":[]}', "nested empty as array")
    expect(json.encode(json.object(), {empty_table_as_array = true}), "{}", "marked object wins")
    expect(json.encode({b = 1, a = {1, 2}}, {pretty = true, sort_keys = true}),
           '{\n    "a": [\n        1,\n        2\n    ],\n    "b": 1\n}', "pretty")
    local keys = {}
    for i = 1, 50 do keys["k" .. string.format("%02d", 51 - i)] = i end
    local text = json.encode(keys, {sort_keys = true})
    assert(text:find('^{"k01":50,"k02":49'), text)
  )"), "");
}

TEST_F(RapidJsonTest, MalformedTextGivesNilAndMessage) {
  const char* bad[] = {"", "{", "[1,]", R"({"a" 1})", "nul", "1 2", R"("abc)", "{'a':1}",
                       "NaN", "[1] x", "01", R"({"a":1,})", "\"\\uZZZZ\""};
  platform::LogCapture logs;
  for (const char* text : bad) {
    lua.SetString("text", text);
    EXPECT_EQ(lua.Run(R"(
      local v, err = json.decode(text)
      assert(v == nil, "decoded to " .. show(v))
      assert(type(err) == "string" and err:find("offset %d+"), tostring(err))
    )"), "") << text;
  }
  EXPECT_TRUE(logs.Contains(platform::LogType::Error, "rapidjson.decode"));
  // A NUL byte ends the document early; what follows is trailing garbage.
  lua.SetString("text", std::string("[1]\0[2]", 7));
  EXPECT_EQ(lua.Run("local v, err = json.decode(text); assert(v == nil and err, show(v))"), "");
}

TEST_F(RapidJsonTest, DepthIsBounded) {
  EXPECT_EQ(lua.Run(R"(
    local ok = json.decode(string.rep("[", 128) .. string.rep("]", 128))
    assert(type(ok) == "table", "128 levels decode")
    local v, err = json.decode(string.rep("[", 129) .. string.rep("]", 129))
    assert(v == nil and err:find("too deep"), tostring(err))
    v, err = json.decode(string.rep('{"a":', 100000))
    assert(v == nil and err:find("too deep"), tostring(err))

    local t = {}
    local inner = t
    for i = 1, 127 do inner[1] = {}; inner = inner[1] end
    assert(json.encode(t), "128 levels encode")
    inner[1] = {}
    local ok, err = pcall(json.encode, t)
    assert(not ok and err:find("too deep"), tostring(err))
    local cyc = {}
    cyc.self = cyc
    ok, err = pcall(json.encode, cyc)
    assert(not ok and err:find("too deep"), tostring(err))
  )"), "");
}

TEST_F(RapidJsonTest, UnencodableValuesRaise) {
  const char* values[] = {"print", "coroutine.create(print)", "0/0", "math.huge", "-math.huge",
                          "{f = print}", "{1, 2, {io.stdout}}"};
  for (const char* v : values) {
    EXPECT_EQ(lua.Run(std::string("local ok, err = pcall(json.encode, ") + v + R"()
      assert(not ok and type(err) == "string", show(err)))"), "")
        << v;
  }
  // Wrong argument kinds are Lua errors, catchable with pcall.
  EXPECT_EQ(lua.Run(R"(
    assert(not pcall(json.decode))
    assert(not pcall(json.decode, {}))
    assert(not pcall(json.encode))
    assert(not pcall(json.encode, {}, 5))
    assert(not pcall(json.array, 5))
    expect(json.isarray(5), false)
  )"), "");
}

TEST_F(RapidJsonTest, LoadAndDumpFiles) {
  fs::path dir = fs::temp_directory_path() / ("quor-rapidjson-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  lua.SetString("dir", dir.string());
  EXPECT_EQ(lua.Run(R"(
    local path = dir .. "/doc.json"
    local doc = {name = "\u{5c71}", list = {1, 2, 3}, empty = json.object(), id = 9007199254740993}
    assert(json.dump(doc, path, {pretty = true}))
    expect(json.load(path), doc, "loaded back")

    -- A failed encode leaves the existing file as it was.
    local v, err = json.dump({f = print}, path)
    assert(v == false and err, tostring(err))
    expect(json.load(path), doc, "untouched")

    local ok
    ok, err = pcall(json.load, dir .. "/missing.json")
    assert(not ok and err:find("cannot read"), tostring(err))
    v, err = json.dump({}, dir .. "/no/such/dir/x.json")
    assert(v == false and err:find("cannot write"), tostring(err))

    local f = io.open(dir .. "/bad.json", "w"); f:write("{oops"); f:close()
    v, err = json.load(dir .. "/bad.json")
    assert(v == nil and err:find("rapidjson.load"), tostring(err))
  )"), "");
  std::ifstream in(dir / "doc.json");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\n  "), std::string::npos) << "pretty on disk";
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  fs::remove_all(dir);
}

}  // namespace
