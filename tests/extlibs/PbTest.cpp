#include <gtest/gtest.h>
#include <google/protobuf/descriptor.pb.h>

#include <fstream>
#include <sstream>
#include <string>

#include "extlibs/LuaTestState.h"
#include "platform/Log.h"

using extlibs::test::LuaTestState;

namespace {

std::string Fixture(const std::string& name) { return std::string(QUOR_PB_FIXTURES) + "/" + name; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The same message as fixtures/player.txtpb, as a script writes it.
constexpr const char* kPlayer = R"lua(
  player = {
    id = -9007199254740993, name = "Ærin 勇者", guid = -1, level = -42, stamp = 1234567890123,
    score = 0.1, speed = 1.5, online = true, avatar = "\0\1\255", rank = "RANK_GOLD",
    items = {{id = 1, name = "sword", count = 1}, {id = 2, name = "potion", count = 20}},
    scores = {10, -20, 30}, stats = {str = 17},
    bag = {[5000000000] = {id = 3, name = "gem", count = 4294967295}},
    weapon = {id = 7, name = "axe"}, phone = 8613800138000, guild = 0,
    history = {"RANK_SILVER", "RANK_GOLD"}, delta = -1, pos = {x = 0.5, y = -2.0},
    flags = {[true] = "yes"},
  }
  -- What decoding gives back: unset fields without presence read as defaults.
  local function copy(t)
    if type(t) ~= "table" then return t end
    local c = {}
    for k, v in pairs(t) do c[k] = copy(v) end
    return c
  end
  decoded = copy(player)
  decoded.weapon.count = 0
  decoded.contact = "phone"  -- the oneof names its member that is set
)lua";

class PbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lua.SetString("fixtures", Fixture("fixtures.pb"));
    ASSERT_EQ(lua.Run("pb = require 'pb'; assert(pb.loadfile(fixtures))"), "");
    ASSERT_EQ(lua.Run(kPlayer), "");
  }
  LuaTestState lua;
};

TEST_F(PbTest, EncodesTheBytesProtocEncodes) {
  lua.SetString("expected", ReadAll(Fixture("player.bin")));
  EXPECT_EQ(lua.Run(R"(
    assert(#expected > 100, "fixture present")
    local bytes = assert(pb.encode("quor.test.Player", player))
    expect(bytes, expected, "wire bytes")
    expect(pb.decode(".quor.test.Player", expected), decoded, "decoded from protoc's bytes")
  )"), "");
}

TEST_F(PbTest, WireFormatEdgeCases) {
  EXPECT_EQ(lua.Run(R"(
    local cases = {
      {"quor.test.Player", {level = 0, name = "", online = false, score = 0.0, scores = {}}, "",
       "proto3 defaults are not written"},
      {"quor.test.Player", {guild = 0}, "\144\1\0", "proto3 optional is written when zero"},
      {"quor.test.Player", {email = ""}, "\130\1\0", "oneof member is written when empty"},
      {"quor.test.Player", {weapon = {}}, "\122\0", "empty message"},
      {"quor.test.Player", {score = -0.0}, "\49\0\0\0\0\0\0\0\128", "negative zero"},
      {"quor.test.Item", {id = -1}, "\8\255\255\255\255\255\255\255\255\255\1",
       "negative int32 is sign-extended"},
      {"quor.test.Player", {level = -1}, "\32\1", "sint32 zigzag"},
      {"quor.test.Player", {delta = -2}, "\165\1\254\255\255\255", "sfixed32"},
      {"quor.test.Player", {scores = {1, 300}}, "\98\3\1\172\2", "packed"},
      {"quor.test.Player", {stats = {a = 0}}, "\106\5\10\1a\16\0", "map entry writes defaults"},
      {"quor.legacy.Config", {retries = 3}, "\16\3", "proto2 writes a value equal to its default"},
      {"quor.legacy.Config", {values = {1, 2}}, "\40\1\40\2", "proto2 repeated is not packed"},
    }
    for _, c in ipairs(cases) do
      expect(pb.encode(c[1], c[2]), c[3], c[4])
    end
  )"), "");
}

TEST_F(PbTest, RoundTripsEveryFieldKind) {
  EXPECT_EQ(lua.Run(R"(
    local cases = {
      {"quor.test.Player", player, decoded},
      {"quor.test.Player", {email = "a@b.c"}, nil},
      {"quor.test.Player", {guid = math.mininteger, stamp = -1, id = math.maxinteger}, nil},
      {"quor.test.Player", {rank = 7, history = {1, "RANK_NONE", 9}}, nil},
      {"quor.test.Player", {stats = {["1"] = 1, b = -2}, bag = {["12"] = {id = 1}},
                            flags = {["false"] = "n"}}, nil},
      {"quor.test.Match", {players = {{name = "a"}, {name = "b", pos = {x = 1.0}}},
                           started = {seconds = 1700000000, nanos = 5}}, nil},
      {"quor.legacy.Config", {key = "k", retries = 0, mode = "MODE_EASY",
                              child = {key = "c", values = {1, 2}}}, nil},
    }
    for i, c in ipairs(cases) do
      local bytes, err = pb.encode(c[1], c[2])
      assert(bytes, err)
      local back = assert(pb.decode(c[1], bytes))
      if c[3] then
        expect(back, c[3], "case " .. i)
      else
        -- Everything given comes back (map keys converted, enum numbers named).
        expect(pb.encode(c[1], back), bytes, "case " .. i .. " re-encoded")
      end
    end

    local p = pb.decode("quor.test.Player", pb.encode("quor.test.Player",
      {rank = 7, history = {1, 9}, stats = {["1"] = 1}, bag = {["12"] = {id = 1}}, email = "x"}))
    expect(p.rank, 7, "open enum keeps an unnamed number")
    expect(p.history, {"RANK_SILVER", 9}, "repeated enum")
    expect(p.stats, {["1"] = 1}, "numeric text key of a string map")
    expect(p.bag[12].id, 1, "integer map key from text")
    expect(p.email, "x", "oneof member")
    expect(p.phone, nil, "other oneof member")
  )"), "");
}

TEST_F(PbTest, DecodeFillsDefaultsOnlyWithoutPresence) {
  EXPECT_EQ(lua.Run(R"(
    local p = pb.decode("quor.test.Player", "")
    expect(p, {id = 0, name = "", guid = 0, level = 0, stamp = 0, score = 0.0, speed = 0.0,
               online = false, avatar = "", rank = "RANK_NONE", items = {}, scores = {},
               stats = {}, bag = {}, history = {}, delta = 0, flags = {}}, "proto3 defaults")
    local c = pb.decode("quor.legacy.Config", "")
    expect(c, {}, "proto2 fields all have presence; empty arrays are left out")
    expect(pb.defaults("quor.legacy.Config"),
           {key = "", retries = 3, mode = "MODE_HARD", label = "none"}, "declared defaults")
    expect(pb.defaults("quor.test.Item"), {id = 0, name = "", count = 0}, "zero defaults")
    expect(pb.defaults("nope"), nil, "unknown type")

    local into = {keep = true}
    local r = pb.decode("quor.test.Item", pb.encode("quor.test.Item", {id = 4}), into)
    assert(r == into, "decodes into the given table")
    expect(into, {keep = true, id = 4, name = "", count = 0}, "merged")
  )"), "");
}

TEST_F(PbTest, BadInputRaisesAnError) {
  platform::LogCapture logs;
  EXPECT_EQ(lua.Run(R"(
    local wrong = {
      {"quor.test.Player", {id = "12"}, "integer expected"},
      {"quor.test.Player", {level = 2^31 | 0}, "out of range"},
      {"quor.test.Player", {level = 1.5}, "integer expected"},
      {"quor.test.Item", {count = -1}, "out of range"},
      {"quor.test.Player", {online = 1}, "boolean expected"},
      {"quor.test.Player", {name = 5}, "string expected"},
      {"quor.test.Player", {score = "1"}, "number expected"},
      {"quor.test.Player", {rank = "RANK_BOGUS"}, "not a value"},
      {"quor.test.Player", {items = {1}}, "table expected"},
      {"quor.test.Player", {items = 5}, "array table expected"},
      {"quor.test.Player", {stats = {str = "x"}}, "integer expected"},
      {"quor.test.Player", {bag = {abc = {}}}, "integer key expected"},
      {"quor.test.Player", {flags = {maybe = "x"}}, "boolean key expected"},
      {"quor.test.Player", {weapon = 3}, "table expected"},
      {"quor.test.Nope", {}, "unknown type"},
    }
    for _, c in ipairs(wrong) do
      local ok, err = pcall(pb.encode, c[1], c[2])
      assert(not ok and type(err) == "string", show(c[2]) .. " encoded")
      assert(err:find(c[3], 1, true), err)
    end
    local cyc = {}
    cyc.child = cyc
    local ok, err = pcall(pb.encode, "quor.legacy.Config", cyc)
    assert(not ok and err:find("too deep"), tostring(err))

    local function varint(n)
      local s = ""
      repeat
        local b = n % 128
        n = n // 128
        s = s .. string.char(n > 0 and b + 128 or b)
      until n == 0
      return s
    end
    -- Config.child nested 200 times: past the parser's recursion limit.
    local deep = ""
    for i = 1, 200 do deep = "\50" .. varint(#deep) .. deep end
    local malformed = {"\255", "\10\5ab", "\18\2\255\254", "\8", "\11", deep}
    for i, m in ipairs(malformed) do
      local ok, e = pcall(pb.decode, i == 6 and "quor.legacy.Config" or "quor.test.Player", m)
      assert(not ok and e:find("malformed"), "malformed " .. i .. " decoded: " .. show(e))
    end
    local ok, e = pcall(pb.decode, "quor.test.Nope", "")
    assert(not ok and e:find("unknown type"), tostring(e))

    -- Unknown table keys and unknown wire fields are skipped.
    expect(pb.decode("quor.test.Item", pb.encode("quor.test.Item", {id = 1, bogus = 2, [3] = 4})),
           {id = 1, name = "", count = 0}, "unknown keys")
    expect(pb.decode("quor.test.Item", "\8\7\152\6\1"), {id = 7, name = "", count = 0}, "field 99")

    assert(not pcall(pb.encode, "quor.test.Item"), "table argument required")
    assert(not pcall(pb.decode), "type name required")
  )"), "");
  // An error handed to the script is not logged as well.
  EXPECT_FALSE(logs.Contains(platform::LogType::Error, "pb.encode"));
  EXPECT_FALSE(logs.Contains(platform::LogType::Error, "pb.decode"));
}

TEST_F(PbTest, Introspection) {
  EXPECT_EQ(lua.Run(R"(
    expect({pb.type("quor.test.Player")}, {".quor.test.Player", "Player", "message"}, "message")
    expect({pb.type(".quor.test.Rank")}, {".quor.test.Rank", "Rank", "enum"}, "enum")
    expect({pb.type("quor.test.Player.StatsEntry")},
           {".quor.test.Player.StatsEntry", "StatsEntry", "map"}, "map entry")
    expect(pb.type("quor.test.Nope"), nil, "unknown")

    expect({pb.field("quor.test.Player", "items")},
           {"items", 11, ".quor.test.Item", nil, "repeated"}, "message array")
    expect({pb.field("quor.test.Player", 17)}, {"phone", 17, "int64", nil, "optional", "contact", 0},
           "oneof member by number: no declared default, the oneof's name and index")
    expect({pb.field("quor.test.Player", "scores")}, {"scores", 12, "int32", nil, "packed"}, "packed")
    expect({pb.field("quor.test.Player", "stats")},
           {"stats", 13, ".quor.test.Player.StatsEntry", nil, "repeated"}, "map")
    expect({pb.field("quor.legacy.Config", "mode")},
           {"mode", 3, ".quor.legacy.Mode", "MODE_HARD", "optional"}, "enum default")
    expect({pb.field("quor.legacy.Config", "key")}, {"key", 1, "string", nil, "optional"},
           "required reads as optional")
    expect(pb.field("quor.test.Player", "nope"), nil, "unknown field")
    expect(pb.field("quor.test.Nope", "id"), nil, "unknown type")

    local names = {}
    for name, number in pb.fields("quor.test.Item") do names[#names + 1] = name .. number end
    expect(names, {"id1", "name2", "count3"}, "fields in order")

    expect(pb.enum("quor.test.Rank", "RANK_GOLD"), 2, "name to number")
    expect(pb.enum("quor.test.Rank", 1), "RANK_SILVER", "number to name")
    expect(pb.enum("quor.test.Rank", 5), nil, "unknown number")
    expect(pb.enum("quor.test.Nope", 1), nil, "unknown enum")

    local kinds = {}
    for name, simple, kind in pb.types() do kinds[name] = simple .. ":" .. kind end
    expect(kinds[".quor.test.Player"], "Player:message", "types")
    expect(kinds[".quor.test.Player.Position"], "Position:message", "nested")
    expect(kinds[".quor.test.Rank"], "Rank:enum", "enum")
    expect(kinds[".quor.legacy.Config"], "Config:message", "second file")
    expect(kinds[".quor.test.Match"], "Match:message", "importing file")
    expect(kinds[".quor.test.Player.BagEntry"], "BagEntry:map", "map entry")
  )"), "");
}

TEST_F(PbTest, LoadAndClear) {
  namespace gp = google::protobuf;
  // A file whose import is not in the set, and one naming an undefined type.
  gp::FileDescriptorSet missingImport, badType;
  gp::FileDescriptorProto* f = missingImport.add_file();
  f->set_name("orphan.proto");
  f->add_dependency("nowhere.proto");
  f = badType.add_file();
  f->set_name("bad.proto");
  f->set_package("quor.bad");
  gp::DescriptorProto* m = f->add_message_type();
  m->set_name("Broken");
  gp::FieldDescriptorProto* field = m->add_field();
  field->set_name("x");
  field->set_number(1);
  field->set_label(gp::FieldDescriptorProto::LABEL_OPTIONAL);
  field->set_type_name(".quor.bad.Missing");
  lua.SetString("missingImport", missingImport.SerializeAsString());
  lua.SetString("badType", badType.SerializeAsString());
  lua.SetString("set", ReadAll(Fixture("fixtures.pb")));
  // The same set without the well-known import, as protoc writes it without
  // --include_imports: the runtime's own copy fills in.
  gp::FileDescriptorSet full, partial;
  ASSERT_TRUE(full.ParseFromString(ReadAll(Fixture("fixtures.pb"))));
  for (const gp::FileDescriptorProto& file : full.file())
    if (file.name() != "google/protobuf/timestamp.proto") *partial.add_file() = file;
  ASSERT_EQ(partial.file_size() + 1, full.file_size());
  lua.SetString("partial", partial.SerializeAsString());

  platform::LogCapture logs;
  EXPECT_EQ(lua.Run(R"(
    local ok, err = pb.load("not a descriptor set \255\255")
    assert(ok == false and type(err) == "string", "loaded")
    local ok, err = pb.loadfile(fixtures .. ".missing")
    assert(ok == false and err:find("cannot read"), tostring(err))
    assert(pb.type("quor.test.Player"), "a failed load keeps the loaded types")
    -- Names a set refers to need not be loaded yet.
    assert(pb.load(missingImport), "import loaded later")
    assert(pb.load(badType), "type defined later")
    expect(pb.decode("quor.bad.Broken", "\10\2\8\1"), {x = {}}, "an undefined type decodes as empty")

    assert(pb.load(set), "loading the same set again")
    pb.clear("quor.test.Item")
    expect(pb.type("quor.test.Item"), nil, "cleared type")
    assert(not pcall(pb.encode, "quor.test.Item", {}), "cleared type cannot encode")
    assert(pb.encode("quor.test.Player", {items = {{id = 1}}}), "others still work")
    assert(pb.load(set))
    assert(pb.type("quor.test.Item"), "reload brings it back")

    pb.clear()
    expect(pb.type("quor.test.Player"), nil, "all cleared")
    local n = 0
    for _ in pb.types() do n = n + 1 end
    expect(n, 0, "no types")
    assert(pb.load(set))
    expect(pb.decode("quor.test.Item", "\8\3").id, 3, "usable after reload")

    pb.clear()
    pb.clear("quor.test.Rank")  -- hiding a type not loaded yet does not outlive its load
    assert(pb.load(partial))
    assert(pb.type("quor.test.Rank"), "loaded after being cleared")
    local m = pb.decode("quor.test.Match", pb.encode("quor.test.Match", {started = {seconds = 9}}))
    expect(m.started, {seconds = 9, nanos = 0}, "well-known type from the runtime")
  )"), "");
  EXPECT_TRUE(logs.Contains(platform::LogType::Error, "pb.load"));
}

}  // namespace
