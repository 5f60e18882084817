// The "pb" module's documented API as scripts written for it use it: each
// case is a script snippet and what it must give.
#include <gtest/gtest.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

#include <fstream>
#include <sstream>
#include <string>

#include "extlibs/LuaTestState.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

using extlibs::test::LuaTestState;

namespace {

std::string Fixture(const std::string& name) { return std::string(QUOR_PB_FIXTURES) + "/" + name; }

// A serialized descriptor set from its text form.
std::string Set(const std::string& text) {
  google::protobuf::FileDescriptorSet set;
  if (!google::protobuf::TextFormat::ParseFromString(text, &set)) throw std::runtime_error("bad set: " + text);
  return set.SerializeAsString();
}

// Every scalar kind, proto2 and proto3, with a group and a proto2 packed array.
constexpr const char* kKinds = R"pb(
  file {
    name: "kinds3.proto" package: "k" syntax: "proto3"
    message_type {
      name: "All"
      field { name: "d" number: 1 label: LABEL_OPTIONAL type: TYPE_DOUBLE }
      field { name: "f" number: 2 label: LABEL_OPTIONAL type: TYPE_FLOAT }
      field { name: "i64" number: 3 label: LABEL_OPTIONAL type: TYPE_INT64 }
      field { name: "u64" number: 4 label: LABEL_OPTIONAL type: TYPE_UINT64 }
      field { name: "i32" number: 5 label: LABEL_OPTIONAL type: TYPE_INT32 }
      field { name: "x64" number: 6 label: LABEL_OPTIONAL type: TYPE_FIXED64 }
      field { name: "x32" number: 7 label: LABEL_OPTIONAL type: TYPE_FIXED32 }
      field { name: "b" number: 8 label: LABEL_OPTIONAL type: TYPE_BOOL }
      field { name: "s" number: 9 label: LABEL_OPTIONAL type: TYPE_STRING }
      field { name: "by" number: 12 label: LABEL_OPTIONAL type: TYPE_BYTES }
      field { name: "u32" number: 13 label: LABEL_OPTIONAL type: TYPE_UINT32 }
      field { name: "e" number: 14 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".k.E" }
      field { name: "y32" number: 15 label: LABEL_OPTIONAL type: TYPE_SFIXED32 }
      field { name: "y64" number: 16 label: LABEL_OPTIONAL type: TYPE_SFIXED64 }
      field { name: "z32" number: 17 label: LABEL_OPTIONAL type: TYPE_SINT32 }
      field { name: "z64" number: 18 label: LABEL_OPTIONAL type: TYPE_SINT64 }
      field { name: "rd" number: 19 label: LABEL_REPEATED type: TYPE_DOUBLE }
      field { name: "rz" number: 20 label: LABEL_REPEATED type: TYPE_SINT64 }
      field { name: "ru" number: 21 label: LABEL_REPEATED type: TYPE_UINT32 options { packed: false } }
      field { name: "rs" number: 22 label: LABEL_REPEATED type: TYPE_STRING }
      field { name: "big" number: 3000 label: LABEL_OPTIONAL type: TYPE_INT32 }
    }
    enum_type { name: "E" value { name: "E0" number: 0 } value { name: "E1" number: 1 } }
  }
  file {
    name: "kinds2.proto" package: "k"
    message_type {
      name: "Old"
      field { name: "g" number: 1 label: LABEL_OPTIONAL type: TYPE_GROUP type_name: ".k.Old.G" }
      field { name: "p" number: 2 label: LABEL_REPEATED type: TYPE_INT32 options { packed: true } }
      field { name: "e" number: 3 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".k.E2" default_value: "B" }
      field { name: "f" number: 4 label: LABEL_OPTIONAL type: TYPE_FLOAT default_value: "0.5" }
      field { name: "n" number: 5 label: LABEL_OPTIONAL type: TYPE_INT64 default_value: "-7" }
      field { name: "s" number: 6 label: LABEL_OPTIONAL type: TYPE_STRING default_value: "nil" }
      nested_type { name: "G" field { name: "v" number: 10 label: LABEL_OPTIONAL type: TYPE_INT32 } }
    }
    enum_type { name: "E2" value { name: "A" number: 1 } value { name: "B" number: 2 } }
  }
)pb";

class PbApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lua.SetString("fixtures", Fixture("fixtures.pb"));
    lua.SetString("kinds", Set(kKinds));
    ASSERT_EQ(lua.Run(R"lua(
      pb = require "pb"
      assert(pb.loadfile(fixtures))
      assert(pb.load(kinds))
      -- Runs each case {name, code, expected}, then resets the options. The
      -- code sees globals only.
      function run(cases)
        for _, c in ipairs(cases) do
          local f = load("return " .. c[2], c[1], "t", _ENV) or assert(load(c[2], c[1], "t", _ENV))
          local ok, got = pcall(f)
          for _, o in ipairs {"enum_as_name", "int64_as_number", "auto_default_values", "disable_hooks",
                              "disable_enchooks", "no_encode_default_values", "no_decode_default_array",
                              "no_decode_default_message"} do pb.option(o) end
          if c.raises then
            assert(not ok, c[1] .. ": no error")
            assert(tostring(got):find(c.raises, 1, true), c[1] .. ": " .. tostring(got))
          else
            assert(ok, c[1] .. ": " .. tostring(got))
            expect(got, c[3], c[1])
          end
        end
      end
      function opt(...) for _, o in ipairs {...} do pb.option(o) end end
    )lua"), "");
  }
  LuaTestState lua;
};

TEST_F(PbApiTest, EveryDocumentedFunctionIsThere) {
  EXPECT_EQ(lua.Run(R"lua(
    local api = {
      pb = {"clear", "load", "loadfile", "encode", "decode", "pack", "unpack", "types", "type", "fields",
            "field", "typefmt", "enum", "defaults", "hook", "encode_hook", "option", "state", "tohex",
            "fromhex", "result"},
      ["pb.buffer"] = {"new", "delete", "reset", "tohex", "result", "pack"},
      ["pb.slice"] = {"new", "delete", "reset", "level", "enter", "leave", "unpack", "result"},
      ["pb.conv"] = {"encode_int32", "decode_int32", "encode_uint32", "decode_uint32", "encode_sint32",
                     "decode_sint32", "encode_sint64", "decode_sint64", "encode_float", "decode_float",
                     "encode_double", "decode_double"},
      ["pb.io"] = {"read", "write", "dump"},
    }
    for mod, names in pairs(api) do
      local m = require(mod)
      for _, n in ipairs(names) do assert(type(m[n]) == "function", mod .. "." .. n) end
    end
    assert(type(pb._VERSION) == "string", "_VERSION")
  )lua"), "");
}

TEST_F(PbApiTest, RoundTripsEveryKind) {
  EXPECT_EQ(lua.Run(R"lua(
    local all = {d = -1.25, f = 0.5, i64 = math.mininteger, u64 = -1, i32 = -2147483648, x64 = 1 << 40,
                 x32 = 4294967295, b = true, s = "ü", by = "\0\255", u32 = 4000000000, e = "E1",
                 y32 = -5, y64 = -(1 << 50), z32 = -3, z64 = math.maxinteger, rd = {1.5, -0.0},
                 rz = {-1, 1, math.mininteger}, ru = {1, 300}, rs = {"a", ""}, big = 9}
    local bytes = pb.encode("k.All", all)
    expect(pb.decode("k.All", bytes), all, "proto3 kinds")
    expect(pb.encode("k.All", pb.decode("k.All", bytes)), bytes, "re-encoded")
    local old = {g = {v = 5}, p = {1, 2, 3}, e = "A", f = 2.0, n = 1, s = "x"}
    bytes = pb.encode("k.Old", old)
    expect(bytes, "\11\80\5\12\18\3\1\2\3\24\1\37\0\0\0\64\40\1\50\1x", "group and packed proto2")
    expect(pb.decode("k.Old", bytes), old, "proto2 kinds")
  )lua"), "");
}

TEST_F(PbApiTest, DecodeReadsWhatOtherWritersWrite) {
  EXPECT_EQ(lua.Run(R"lua(
    run {
      {"proto3 packed field sent unpacked", [[pb.decode("quor.test.Player", "\96\1\96\2").scores]], {1, 2}},
      {"proto2 plain field sent packed", [[pb.decode("quor.legacy.Config", "\42\2\1\2").values]], {1, 2}},
      {"unknown fields of every wire type", [[pb.decode("quor.test.Item",
         "\8\1\177\6\1\2\3\4\5\6\7\8\189\6\1\2\3\4\186\6\2ab\187\6\8\1\188\6\8\2")]],
       {id = 2, name = "", count = 0}},
      {"wire type not matching the field is skipped", [[pb.decode("quor.test.Item", "\18\2hi\21\1\2\3\4")]],
       {id = 0, name = "hi", count = 0}},
      {"a message given twice merges", [[pb.decode("quor.test.Player", "\122\2\8\1\122\2\24\2").weapon]],
       {id = 1, name = "", count = 2}},
      {"later value of a field wins", [[pb.decode("quor.test.Item", "\8\1\8\2").id]], 2},
      {"oneof names the member set last", [[pb.decode("quor.test.Player", "\130\1\1a\136\1\5").contact]], "phone"},
      {"map entry without key or value", [[pb.decode("quor.test.Player", "\106\0").stats]], {[""] = 0}},
      {"proto2 unknown enum number", [[pb.decode("quor.legacy.Config", pb.encode("quor.legacy.Config", {mode = 7})).mode]], 7},
      {"group of an unknown field", [[pb.decode("quor.test.Item", "\163\6\8\1\164\6")]], {id = 0, name = "", count = 0}},
      {"invalid wire type", [[pb.decode("quor.test.Item", "\15")]], raises = "invalid wire type"},
      {"end of a group never opened", [[pb.decode("quor.test.Item", "\12")]], raises = "end of group"},
      {"length past the end", [[pb.decode("quor.test.Item", "\18\9ab")]], raises = "past the end"},
      {"field number zero", [[pb.decode("quor.test.Item", "\0\0")]], raises = "invalid field number"},
      {"eleven-byte varint", [[pb.decode("quor.test.Item", "\8" .. ("\255"):rep(10) .. "\1")]], raises = "varint"},
      {"data from a slice", [[pb.decode("quor.test.Item", require("pb.slice").new("xx\8\5", 3))]], {id = 5, name = "", count = 0}},
      {"data from a buffer", [[pb.decode("quor.test.Item", require("pb.buffer").new("\8\6"))]], {id = 6, name = "", count = 0}},
    }
  )lua"), "");
}

TEST_F(PbApiTest, EncodeAcceptsWhatScriptsPass) {
  EXPECT_EQ(lua.Run(R"lua(
    run {
      {"'#' decimal string for a 64-bit field", [[pb.encode("quor.test.Player", {id = "#300"})]], "\8\172\2"},
      {"'#' hex string", [[pb.encode("quor.test.Player", {id = "#0x10"})]], "\8\16"},
      {"'#' negative string", [[pb.encode("quor.test.Item", {id = "#-1"})]], "\8" .. ("\255"):rep(9) .. "\1"},
      {"float with an integral value", [[pb.encode("quor.test.Item", {id = 3.0})]], "\8\3"},
      {"proto2 enum number it does not name", [[pb.encode("quor.legacy.Config", {mode = 7})]], "\24\7"},
      {"the oneof's own key is not a field", [[pb.encode("quor.test.Player", {contact = "email"})]], ""},
      {"into a buffer", [[pb.encode("quor.test.Item", {id = 1}, require("pb.buffer").new("\0")):result()]], "\0\8\1"},
      {"pack in field number order", [[pb.pack("quor.test.Item", 1, "a", 2)]], pb.encode("quor.test.Item", {id = 1, name = "a", count = 2})},
      {"unpack in field number order", [[{pb.unpack("\8\1\18\1a", "quor.test.Item")}]], {1, "a", 0}},
      {"unpack named fields", [[{pb.unpack("\8\1\18\1a", "quor.test.Item", "name", 1)}]], {"a", 1}},
      {"a value that is not a table", [[pb.encode("quor.test.Item", 5)]], raises = "table expected"},
      {"bad '#' string", [[pb.encode("quor.test.Item", {id = "#12x"})]], raises = "integer expected"},
    }
  )lua"), "");
}

TEST_F(PbApiTest, Options) {
  EXPECT_EQ(lua.Run(R"lua(
    big = pb.encode("quor.test.Player", {id = 1 << 40, guid = -1, level = 3})
    run {
      {"enum_as_value", [[opt "enum_as_value"; return pb.decode("quor.test.Player", "\80\2").rank]], 2},
      {"enum_as_name is the default", [[pb.decode("quor.test.Player", "\80\2").rank]], "RANK_GOLD"},
      {"int64_as_string", [[opt "int64_as_string"; local p = pb.decode("quor.test.Player", big)
                            return {p.id, p.guid, p.level, p.stamp}]], {"#1099511627776", "#18446744073709551615", 3, 0}},
      {"int64_as_hexstring", [[opt "int64_as_hexstring"; return pb.decode("quor.test.Player", big).id]], "#0x10000000000"},
      {"no_default_values", [[opt "no_default_values"; return pb.decode("quor.test.Item", "\8\1")]], {id = 1}},
      {"use_default_values on proto2", [[opt "use_default_values"; return pb.decode("quor.legacy.Config", "")]],
       {key = "", retries = 3, mode = "MODE_HARD", label = "none", values = {}}},
      {"use_default_metatable", [[opt "use_default_metatable"; local c = pb.decode("quor.legacy.Config", "\16\5")
                                  return {rawget(c, "label"), c.label, c.retries}]], {nil, "none", 5}},
      {"decode_default_array", [[opt("no_default_values", "decode_default_array")
                                 return pb.decode("quor.test.Player", "").items]], {}},
      {"decode_default_message", [[opt "decode_default_message"; local p = pb.decode("quor.legacy.Config", "")
                                   return p.child]], nil},
      {"decode_default_message fills absent messages", [[opt "decode_default_message"
         return pb.decode("quor.test.Player", "").pos]], {x = 0.0, y = 0.0}},
      {"encode_default_values", [[opt "encode_default_values"; return pb.encode("quor.test.Item", {id = 0, name = ""})]], "\8\0\18\0"},
      {"an option no one knows", [[pb.option "no_such_option"]], raises = "invalid option"},
      {"defaults of a type", [[pb.defaults "k.Old"]], {e = "B", f = 0.5, n = -7, s = ""}},
      {"defaults replaced", [[pb.defaults("quor.test.Item", {name = "?"}); local d = pb.decode("quor.test.Item", "\8\1")
                              pb.defaults("quor.test.Item", nil); return d]], {id = 1, name = "?"}},
      {"*array metatable", [[local mt = {}; pb.defaults("*array", mt)
         local ok = getmetatable(pb.decode("quor.test.Player", "\96\1").scores) == mt
         pb.defaults("*array", nil); return ok]], true},
    }
  )lua"), "");
}

TEST_F(PbApiTest, Hooks) {
  EXPECT_EQ(lua.Run(R"lua(
    seen = {}
    pb.hook("quor.test.Item", function(t) seen[#seen + 1] = t.id; t.tag = "item" end)
    pb.encode_hook("quor.test.Rank", function(v) if v == "gold" then return "RANK_GOLD" end end)
    pb.encode_hook("quor.test.Item", function(t) if t.wrapped then return t.wrapped end end)
    bytes = pb.encode("quor.test.Player", {items = {{id = 1}, {id = 2}}, weapon = {id = 3}})
    run {
      {"decode hooks off by default", [[pb.decode("quor.test.Player", bytes).items[1].tag]], nil},
      {"decode hook on every message of its type", [[opt "enable_hooks"; local p = pb.decode("quor.test.Player", bytes)
         return {seen, p.items[2].tag, p.weapon.tag}]], {{1, 2, 3}, "item", "item"}},
      {"encode hooks off by default", [[pb.encode("quor.test.Player", {rank = "gold"})]], raises = "not a value"},
      {"encode hook on enum values", [[opt "enable_enchooks"; return pb.encode("quor.test.Player", {rank = "gold"})]], "\80\2"},
      {"encode hook replaces a message", [[opt "enable_enchooks"
         return pb.encode("quor.test.Player", {weapon = {wrapped = {id = 9}}})]], "\122\2\8\9"},
      {"hook getter gives the function", [[type(pb.hook("quor.test.Item"))]], "function"},
      {"hook on an unknown type", [[pb.hook("quor.test.Nope", print)]], raises = "unknown type"},
    }
  )lua"), "");
}

TEST_F(PbApiTest, LoadingAddsToTheTypeState) {
  // b.proto imports a.proto and extends a type a.proto defines; the two
  // "<input>" files come from a run-time schema compiler.
  lua.SetString("b", Set(R"pb(file {
    name: "b.proto" package: "lo" syntax: "proto2" dependency: "a.proto"
    message_type { name: "B" field { name: "a" number: 1 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".lo.A" } }
    extension { name: "extra" number: 100 label: LABEL_OPTIONAL type: TYPE_INT32 extendee: ".lo.A" }
  })pb"));
  lua.SetString("a", Set(R"pb(file {
    name: "a.proto" package: "lo" syntax: "proto2"
    message_type { name: "A" field { name: "x" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
                   extension_range { start: 100 end: 200 } }
  })pb"));
  lua.SetString("input1", Set(R"pb(file { name: "<input>" syntax: "proto3"
    message_type { name: "First" field { name: "v" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 } } })pb"));
  lua.SetString("input2", Set(R"pb(file { name: "<input>" syntax: "proto3"
    message_type { name: "Second" field { name: "w" number: 1 label: LABEL_REPEATED type: TYPE_INT32
                                            options { packed: true } default_value: "nil" }
                   field { name: "r" number: 2 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: "First" } } })pb"));
  EXPECT_EQ(lua.Run(R"lua(
    run {
      {"a file before its import", [[pb.load(b)]], true},
      {"its names resolve once the import loads", [[pb.load(a) and pb.decode("lo.B", "\10\5\8\1\160\6\2")]],
       {a = {x = 1, extra = 2}}},
      {"an extension encodes", [[pb.encode("lo.A", {x = 1, extra = 2})]], "\8\1\160\6\2"},
      {"first <input>", [[pb.load(input1) and pb.type(".First")]], ".First"},
      {"second <input> adds, keeps the first", [[pb.load(input2) and {(pb.type "First"), (pb.type "Second")}]],
       {".First", ".Second"}},
      {"relative type name", [[pb.decode("Second", pb.encode("Second", {w = {1}, r = {v = 2}}))]], {w = {1}, r = {v = 2}}},
      {"pb.load answers the bytes read", [[{pb.load(a)}]], {true, #a}},
      {"clear one field", [[pb.clear("lo.A", "x"); return pb.field("lo.A", "x")]], nil},
      {"the rest of the type stays", [[pb.encode("lo.A", {x = 1, extra = 3})]], "\160\6\3"},
    }
  )lua"), "");
}

TEST_F(PbApiTest, Introspection) {
  EXPECT_EQ(lua.Run(R"lua(
    function all(...) local t = {} for a, b in ... do t[#t + 1] = {a, b} end return t end
    run {
      {"fields of an enum", [[all(pb.fields "quor.test.Rank")]], {{"RANK_NONE", 0}, {"RANK_SILVER", 1}, {"RANK_GOLD", 2}}},
      {"proto3 enum field has no default", [[select(4, pb.field("quor.test.Player", "rank"))]], nil},
      {"declared default", [[select(4, pb.field("k.Old", "n"))]], -7},
      {"typefmt of a scalar", [[pb.typefmt "sint64"]], "J"},
      {"typefmt back to a type", [[pb.typefmt "x"]], "fixed32"},
      {"typefmt of a message type", [[pb.typefmt ".quor.test.Item"]], "s"},
      {"enum by '#' number", [[pb.enum("quor.test.Rank", "#2")]], "RANK_GOLD"},
      {"tohex", [[pb.tohex "\1\171"]], "01 AB"},
      {"fromhex", [[pb.fromhex "01 ab ff"]], "\1\171\255"},
      {"result of a string range", [[pb.result("abcdef", 2, 3)]], "bc"},
    }
  )lua"), "");
}

TEST_F(PbApiTest, States) {
  EXPECT_EQ(lua.Run(R"lua(
    old = pb.state()
    run {
      {"a state is a pb.State", [[tostring(pb.state()):match "^pb.State"]], "pb.State"},
      {"state(nil) starts empty", [[pb.state(nil) == old and pb.type("quor.test.Item")]], nil},
      {"a new state loads its own types", [[pb.load(kinds) and pb.decode("k.Old", "\24\1").e]], "A"},
      {"restoring brings the old types back", [[pb.state(old) ~= old and pb.decode("quor.test.Item", "\8\1").id]], 1},
    }
  )lua"), "");
}

TEST_F(PbApiTest, WireModules) {
  platform::testing::TempFolder dir;
  lua.SetString("path", (dir.path() / "out.bin").string());
  EXPECT_EQ(lua.Run(R"lua(
    buffer, slice, conv, pbio = require "pb.buffer", require "pb.slice", require "pb.conv", require "pb.io"
    function packed(fmt, ...) return buffer.new():pack(fmt, ...):result() end
    function unpacked(data, fmt, ...) return {slice.new(data):unpack(fmt, ...)} end
    run {
      {"varint, zigzag, fixed", [[packed("vjjdq", 300, -1, 1, 1, "#0x100")]], "\172\2\1\2\1\0\0\0\0\1\0\0\0\0\0\0"},
      {"bool, floats, string, raw", [[packed("bfFsc", true, 1.5, -2, "ab", "cd")]],
       "\1\0\0\192\63\0\0\0\0\0\0\0\192\2abcd"},
      {"nested length", [[packed("v(vv)", 1, 2, 3)]], "\1\2\2\3"},
      {"length prepended at an offset", [[packed("vv#", 7, 8, 2)]], "\7\1\8"},
      {"unpack each format", [[unpacked(packed("vijuIJUbfFxyXYs", 1, -2, -3, 4, -5, -6, 7, true, 0.5, 0.25, 8, -9, 10, -11, "z"),
                                        "vijuIJUbfFxyXYs")]], {1, -2, -3, 4, -5, -6, 7, true, 0.5, 0.25, 8, -9, 10, -11, "z"}},
      {"cursor formats", [[unpacked("\1\2\3", "v@*v+v", 1, 1)]], {1, 2, 1, 3}},
      {"end of data reads nil", [[unpacked("\1", "vv")]], {1}},
      {"count of bytes", [[unpacked("abcd", "c", 3)]], {"abc"}},
      {"truncated value", [[slice.new("\128"):unpack("v")]], raises = "truncated"},
      {"enter and leave views", [[local s = slice.new("\2\5\6\7")
         s:enter(); local inner = {s:unpack("vv")}; local n = #s; s:leave()
         return {inner, n, s:unpack("v"), s:level()}]], {{5, 6}, 0, 7, 1}},
      {"level information", [[local s = slice.new("\1\2\3"); s:enter(2, 3); return {s:level(), s:level(2)}]], {2, 2, 2, 3}},
      {"buffer length and tohex", [[local b = buffer.new("\1", "\2"); return {#b, b:tohex()}]], {2, "01 02"}},
      {"reset buffer", [[buffer.new("abc"):reset("x"):result()]], "x"},
      {"conv sint", [[{conv.encode_sint32(-1), conv.decode_sint32(3), conv.encode_sint64(-2), conv.decode_sint64(4)}]], {1, -2, 3, 2}},
      {"conv float bits", [[{conv.encode_float(1.0), conv.decode_float(0x3f800000), conv.decode_double(conv.encode_double(-0.5))}]],
       {0x3f800000, 1.0, -0.5}},
      {"conv 32-bit", [[{conv.encode_uint32(-1), conv.decode_int32(0xffffffff)}]], {4294967295, -1}},
      {"io dump and read", [[pbio.dump(path, "a\0", buffer.new("b")) and pbio.read(path)]], "a\0b"},
      {"io read of a missing file", [[{pbio.read(path .. ".none")}]], {nil, "cannot read: " .. path .. ".none"}},
    }
  )lua"), "");
}

}  // namespace

namespace {

// Mutations of a real message and random bytes: each decode gives a table or
// raises a message, whatever the bytes.
TEST_F(PbApiTest, HostileBytesRaiseOrDecode) {
  EXPECT_EQ(lua.Run(R"lua(
    local seed = 12345
    local function rnd(n) seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n end
    local good = pb.encode("quor.test.Player", {id = 1, name = "n", items = {{id = 2}}, stats = {a = 1},
                                                 scores = {1, 2, 3}, pos = {x = 1}, email = "e"})
    local outcomes = {ok = 0, raised = 0}
    for i = 1, 3000 do
      local bytes
      if i % 2 == 0 then
        local t = {}
        for j = 1, rnd(40) do t[j] = string.char(rnd(256)) end
        bytes = table.concat(t)
      else
        local at = rnd(#good) + 1
        bytes = good:sub(1, at - 1) .. string.char(rnd(256)) .. good:sub(at + 1, #good - rnd(3))
      end
      for _, type in ipairs {"quor.test.Player", "k.Old", "k.All"} do
        local ok, v = pcall(pb.decode, type, bytes)
        assert(ok and _G.type(v) == "table" or (not ok and _G.type(v) == "string"), show(v))
        outcomes[ok and "ok" or "raised"] = outcomes[ok and "ok" or "raised"] + 1
      end
    end
    assert(outcomes.ok > 0 and outcomes.raised > 0, show(outcomes))
  )lua"), "");
}

}  // namespace

namespace {

// A schema compiler written in Lua builds FileDescriptorSet tables, encodes
// them with pb itself and loads the bytes: the whole loop through descriptor.proto.
TEST_F(PbApiTest, SchemasCompiledAtRunTimeLoad) {
  google::protobuf::FileDescriptorSet set;
  google::protobuf::FileDescriptorProto::descriptor()->file()->CopyTo(set.add_file());
  lua.SetString("descriptor", set.SerializeAsString());
  EXPECT_EQ(lua.Run(R"lua(
    assert(pb.load(descriptor))
    local function compiled(name, messages)
      return pb.encode(".google.protobuf.FileDescriptorSet",
                       {file = {{name = name, syntax = "proto3", message_type = messages}}})
    end
    a = compiled("<input>", {{name = "Hero", field = {
      {name = "id", number = 1, label = "LABEL_OPTIONAL", type = "TYPE_INT32"},
      {name = "skills", number = 2, label = "LABEL_REPEATED", type = "TYPE_INT32",
       options = {packed = true}, default_value = "nil"},
      {name = "pet", number = 3, label = "LABEL_OPTIONAL", type = "TYPE_MESSAGE", type_name = ".Pet"}}}})
    b = compiled("<input>", {{name = "Pet", field = {
      {name = "name", number = 1, label = "LABEL_OPTIONAL", type = "TYPE_STRING"}}}})
    run {
      {"the descriptor set round-trips", [[pb.decode(".google.protobuf.FileDescriptorSet", a).file[1].message_type[1].field[2].options]],
       {packed = true}},
      {"the first compiled schema", [[pb.load(a)]], true},
      {"the second adds its types", [[pb.load(b) and {(pb.type "Hero"), (pb.type "Pet")}]], {".Hero", ".Pet"}},
      {"types of both work together", [[pb.decode("Hero", pb.encode("Hero", {id = 1, skills = {4, 5}, pet = {name = "cat"}}))]],
       {id = 1, skills = {4, 5}, pet = {name = "cat"}}},
      {"packed as the options say", [[pb.encode("Hero", {skills = {4, 5}})]], "\18\2\4\5"},
    }
  )lua"), "");
}

}  // namespace
