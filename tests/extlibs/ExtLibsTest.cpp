#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "extlibs/LuaTestState.h"

namespace fs = std::filesystem;
using extlibs::test::LuaTestState;

namespace {

TEST(ExtLibs, EveryModuleOpensInAFreshState) {
  struct Case {
    const char* name;
    const char* probe;  // a member the module must have
  };
  const Case modules[] = {{"lpeg", "match"},  {"zlib", "deflate"},   {"socket.core", "tcp"},
                          {"rapidjson", "decode"}, {"pb", "encode"}, {"i64lib", "tostring"}};
  for (const Case& m : modules) {
    LuaTestState lua;
    lua.SetString("name", m.name);
    lua.SetString("probe", m.probe);
    EXPECT_EQ(lua.Run(R"(
      assert(package.loaded[name] == nil, "opened before require")
      local mod = require(name)
      assert(type(mod) == "table", "module table")
      assert(type(mod[probe]) == "function", "missing " .. probe)
      assert(require(name) == mod, "opened once")
    )"), "") << m.name;
  }
}

TEST(ExtLibs, ModulesWork) {
  LuaTestState lua;
  EXPECT_EQ(lua.Run(R"(
    local lpeg = require "lpeg"
    local digits = lpeg.C(lpeg.R("09") ^ 1)
    expect(digits:match("123abc"), "123", "lpeg")

    local zlib = require "zlib"
    local text = string.rep("quor ", 200)
    local packed = zlib.deflate()(text, "finish")
    assert(#packed < #text, "deflate shrinks")
    expect(zlib.inflate()(packed), text, "zlib round trip")

    local socket = require "socket.core"
    assert(socket.gettime() > 0, "socket clock")
  )"), "");
}

// A script on the search path must not replace a native module.
TEST(ExtLibs, SearchPathCannotShadowNativeModules) {
  fs::path dir = fs::temp_directory_path() / ("quor-extlibs-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* name : {"rapidjson", "pb", "lpeg", "zlib", "i64lib"})
    std::ofstream(dir / (std::string(name) + ".lua")) << "return { fake = true }";
  LuaTestState lua;
  lua.SetString("dir", dir.string());
  EXPECT_EQ(lua.Run(R"(
    package.path = dir .. "/?.lua"
    for _, name in ipairs {"rapidjson", "pb", "lpeg", "zlib", "i64lib"} do
      assert(not require(name).fake, name .. " was shadowed")
    end
  )"), "");
  fs::remove_all(dir);
}

}  // namespace
