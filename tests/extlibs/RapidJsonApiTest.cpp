// The "rapidjson" module's documented API as scripts written for it use it:
// each case is a script snippet and what it must give.
#include <gtest/gtest.h>

#include <string>

#include "extlibs/LuaTestState.h"
#include "support/TempFolder.h"

using extlibs::test::LuaTestState;

namespace {

class RapidJsonApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(lua.Run(R"lua(
      json = require "rapidjson"
      -- Runs each case {name, code, expected} (or raises = text); the code
      -- sees globals only.
      function run(cases)
        for _, c in ipairs(cases) do
          local f = load("return " .. c[2], c[1], "t", _ENV) or assert(load(c[2], c[1], "t", _ENV))
          local ok, got = pcall(f)
          if c.raises then
            assert(not ok, c[1] .. ": no error")
            assert(tostring(got):find(c.raises, 1, true), c[1] .. ": " .. tostring(got))
          else
            assert(ok, c[1] .. ": " .. tostring(got))
            expect(got, c[3], c[1])
          end
        end
      end
    )lua"), "");
  }
  LuaTestState lua;
};

TEST_F(RapidJsonApiTest, EveryDocumentedFunctionIsThere) {
  EXPECT_EQ(lua.Run(R"lua(
    for _, n in ipairs {"encode", "decode", "load", "dump", "object", "array", "Document",
                        "SchemaDocument", "SchemaValidator"} do
      assert(type(json[n]) == "function", n)
    end
    for _, n in ipairs {"parse", "stringify", "get", "set", "save", "load"} do
      assert(type(json.Document()[n]) == "function", "Document:" .. n)
    end
    assert(type(json.SchemaValidator(json.SchemaDocument "{}").validate) == "function", "validate")
    expect({json._NAME, type(json._VERSION)}, {"rapidjson", "string"}, "names")
  )lua"), "");
}

TEST_F(RapidJsonApiTest, NumbersAndArrays) {
  EXPECT_EQ(lua.Run(R"lua(
    run {
      {"integral float as an integer", [[json.encode {n = 10 / 2}]], '{"n":5}'},
      {"negative zero", [[json.encode {-0.0}]], "[0]"},
      {"fraction stays", [[json.encode {0.5}]], "[0.5]"},
      {"integral float past int64", [[json.encode {2^63}]], "[9223372036854776000.0]"},
      {"holes as null", [[json.encode {1, nil, 3}]], "[1,null,3]"},
      {"only string keys of an object", [[json.encode {[1001] = "a", name = "x"}]], '{"name":"x"}'},
      {"string keys beside an array are left out", [[json.encode {1, 2, name = "x"}]], "[1,2]"},
      {"a far-out key does not make a huge array", [[#json.encode {1, [10^9 // 1] = 2}]], 3},
      {"marked array", [[json.encode(json.array {})]], "[]"},
      {"class instance keeps its methods", [[local C = {}; C.__index = C; function C.hi() return "hi" end
         local o = json.array(setmetatable({7}, C)); return {o.hi(), json.encode(o), getmetatable(o) == C}]],
       {"hi", "[7]", true}},
      {"object() on an instance", [[json.encode(json.object(setmetatable({}, {__index = {}})))]], "{}"},
      {"pretty indents four spaces", [[json.encode({a = 1}, {pretty = true})]], '{\n    "a": 1\n}'},
    }
  )lua"), "");
}

TEST_F(RapidJsonApiTest, Errors) {
  platform::testing::TempFolder dir;
  lua.SetString("dir", dir.path().string());
  EXPECT_EQ(lua.Run(R"lua(
    cyc = {}
    cyc[1] = cyc
    run {
      {"a function", [[json.encode {f = print}]], raises = "function"},
      {"a userdata", [[json.encode {io.stdout}]], raises = "userdata"},
      {"NaN", [[json.encode {0/0}]], raises = "NaN"},
      {"a table containing itself", [[json.encode(cyc)]], raises = "too deep"},
      {"past max_depth", [[json.encode({{{1}}}, {max_depth = 2})]], raises = "max_depth"},
      {"within max_depth", [[json.encode({{{1}}}, {max_depth = 3})]], "[[[1]]]"},
      {"a missing file", [[json.load(dir .. "/none.json")]], raises = "cannot read"},
      {"text that does not parse", [[{json.decode "[1,"}]], {nil, "rapidjson.decode: Invalid value. (at offset 3)"}},
      {"dump that cannot encode", [[{json.dump({f = print}, dir .. "/x.json")}]], {false, "rapidjson.dump: cannot encode a value of type function"}},
    }
  )lua"), "");
}

TEST_F(RapidJsonApiTest, Documents) {
  platform::testing::TempFolder dir;
  lua.SetString("path", (dir.path() / "doc.json").string());
  EXPECT_EQ(lua.Run(R"lua(
    doc = json.Document '{"a":{"b":[10,20]},"s":"x"}'
    run {
      {"get by pointer", [[doc:get "/a/b/1"]], 20},
      {"get a table", [[doc:get "/a"]], {b = {10, 20}}},
      {"get what is not there", [[doc:get("/nope", "dflt")]], "dflt"},
      {"get without a default", [[doc:get "/a/c"]], nil},
      {"set makes the path", [[doc:set("/n/m", {1, true}); return doc:get "/n"]], {m = {1, true}}},
      {"set a string", [[doc:set("/s", "[not json]"); return doc:get "/s"]], "[not json]"},
      {"stringify", [[json.Document({k = {1, 2}}):stringify()]], '{"k":[1,2]}'},
      {"stringify pretty", [[json.Document({1}):stringify {pretty = true}]], "[\n    1\n]"},
      {"parse", [[local d = json.Document(); return {d:parse "[1]", d:get "/0"}]], {true, 1}},
      {"parse failure", [[{json.Document():parse "[1"}]], {false, "Missing a comma or ']' after an array element. (at offset 2)"}},
      {"save and load", [[local d = json.Document(); return {doc:save(path), d:load(path), d:get "/a/b/0"}]], {true, true, 10}},
      {"load of a missing file", [[{json.Document():load(path .. ".none")}]], {false, "cannot read " .. path .. ".none"}},
      {"invalid pointer", [[doc:get "a"]], raises = "invalid JSON pointer"},
      {"Document from bad text", [[json.Document "{"]], raises = "rapidjson.Document"},
    }
  )lua"), "");
}

TEST_F(RapidJsonApiTest, SchemaValidation) {
  EXPECT_EQ(lua.Run(R"lua(
    schema = json.SchemaDocument {
      type = "object", required = {"id"},
      properties = {id = {type = "integer", minimum = 1}, tags = {type = "array", items = {type = "string"}}},
    }
    v = json.SchemaValidator(schema)
    run {
      {"valid table", [[v:validate {id = 3, tags = {"a"}}]], true},
      {"valid document", [[v:validate(json.Document '{"id":1}')]], true},
      {"valid text", [[v:validate '{"id":2}']], true},
      {"missing member", [[{v:validate {tags = json.array()}}]], {false, 'invalid "required" at schema #, document #'}},
      {"an empty table is an object", [[{v:validate {id = 1, tags = {}}}]],
       {false, 'invalid "type" at schema #/properties/tags, document #/tags'}},
      {"wrong item type, with both paths", [[{v:validate {id = 1, tags = {"a", 2}}}]],
       {false, 'invalid "type" at schema #/properties/tags/items, document #/tags/1'}},
      {"below the minimum", [[{v:validate {id = 0}}]], {false, 'invalid "minimum" at schema #/properties/id, document #/id'}},
      {"validator is reusable", [[v:validate {id = 5}]], true},
      {"schema from text and document", [[json.SchemaValidator(json.SchemaDocument(json.Document '{"type":"string"}')):validate "\"s\""]], true},
      {"a reference that does not resolve", [[json.SchemaValidator(json.SchemaDocument '{"$ref":"#/nowhere"}'):validate "1"]], true},
      {"schema text that does not parse", [[json.SchemaDocument "{"]], raises = "rapidjson.SchemaDocument"},
    }
  )lua"), "");
}

}  // namespace

namespace {

// Mutated documents: decode, Document and validation give a value or a
// message, never a crash.
TEST_F(RapidJsonApiTest, HostileTextRaisesOrParses) {
  EXPECT_EQ(lua.Run(R"lua(
    local seed = 777
    local function rnd(n) seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n end
    local good = '{"a":[1,2.5,{"b":null}],"c":"\\u00e9","d":true,"e":{"f":[[]]}}'
    local alphabet = '{}[],:"\\ 0123456789.eE-+tfnul\255'
    local v = json.SchemaValidator(json.SchemaDocument {type = "object", properties = {a = {type = "array"}}})
    for i = 1, 3000 do
      local at = rnd(#good) + 1
      local c = rnd(#alphabet) + 1
      local text = good:sub(1, at - 1) .. alphabet:sub(c, c) .. good:sub(at + rnd(2))
      local value, err = json.decode(text)
      assert(value ~= nil or type(err) == "string", text)
      local d = json.Document()
      local ok, msg = d:parse(text)
      assert(ok == true or (ok == false and type(msg) == "string"), text)
      if ok then
        local valid, why = v:validate(d)
        assert(valid == true or type(why) == "string", text)
      end
    end
  )lua"), "");
}

}  // namespace
