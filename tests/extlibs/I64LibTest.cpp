#include <gtest/gtest.h>

#include "extlibs/LuaTestState.h"

using extlibs::test::LuaTestState;

TEST(I64Lib, ConvertsAndCompares) {
  LuaTestState lua;
  EXPECT_EQ(lua.Run(R"(
    local i64 = require "i64lib"
    local cases = {
      -- text, value
      {"0", 0}, {"-1", -1}, {"9223372036854775807", math.maxinteger},
      {"-9223372036854775808", math.mininteger}, {"18446744073709551615", -1},
      {"0x10", 16}, {"0xFFFFFFFFFFFFFFFF", -1}, {"+7", 7},
    }
    for _, c in ipairs(cases) do
      expect(i64.fromstring(c[1]), c[2], c[1])
    end
    for _, bad in ipairs {"", "abc", "12x", " 1", "18446744073709551616", "-9223372036854775809",
                          "1.5", "--1", "0x", "1\0" .. "2"} do
      local v, err = i64.fromstring(bad)
      assert(v == nil and err, "accepted " .. show(bad))
    end

    expect(i64.tostring(math.mininteger), "-9223372036854775808", "tostring")
    expect(i64.utostring(-1), "18446744073709551615", "utostring")
    expect(i64.tohex(255), "0x00000000000000ff", "tohex")
    expect(i64.tostring("123"), "123", "text argument")
    expect(i64.tonumber(2^53 | 0), 2.0^53, "tonumber")
    expect(i64.fromnumber(-3.9), -3, "truncates")
    expect(i64.fromnumber(1e19), nil, "out of range")
    expect(i64.fromnumber(0/0), nil, "NaN")

    expect(i64.compare(1, 2), -1, "compare")
    expect(i64.compare("5", 5.0), 0, "mixed kinds")
    expect(i64.compare(-1, 1), -1, "signed")
    expect(i64.ucompare(-1, 1), 1, "unsigned")
    expect(i64.eq("9007199254740993", 9007199254740993), true, "eq beyond 2^53")
    expect(i64.lt(math.mininteger, math.maxinteger), true, "lt")
    expect(i64.le(3, 3), true, "le")
    assert(not pcall(i64.tostring, 1.5), "1.5 is not an integer")
    assert(not pcall(i64.compare, {}, 1), "table is not an integer")
  )"), "");
}
