// Delegate calls from native code whatever the main stack holds: a fixed
// handler in place, values pushed above it (past LUA_MINSTACK too), or the
// handler gone. Results, errors with their traceback and the stack height
// must not depend on it.
#include <gtest/gtest.h>

#include <string>

#include "platform/lua/LuaBind.h"

using namespace platform;
using namespace platform::lua;

namespace {

struct StackCase {
  const char* name;
  int pushed;         // values host code left on the stack before the call
  bool clearHandler;  // host code emptied the stack first
};

class DelegateCall : public ::testing::TestWithParam<StackCase> {};

TEST_P(DelegateCall, BehavesTheSameForAnyStack) {
  const StackCase& c = GetParam();
  LuaEnv env;
  env.DoString(R"(
    n = 0
    function Tick() n = n + 1 end
    function Twice(x) return x * 2 end
    function Fail() error('tick failed') end
  )");
  auto tick = env.GetGlobal<Delegate<void()>>("Tick");
  auto twice = env.GetGlobal<Delegate<int(int)>>("Twice");
  auto fail = env.GetGlobal<Delegate<void()>>("Fail");
  lua_State* L = env.State();
  if (c.clearHandler) lua_settop(L, 0);
  lua_checkstack(L, c.pushed);
  for (int i = 0; i < c.pushed; ++i) lua_pushinteger(L, i);
  const int top = lua_gettop(L);

  tick();
  tick();
  EXPECT_EQ(lua_gettop(L), top);
  EXPECT_EQ(twice(21), 42);
  EXPECT_EQ(lua_gettop(L), top);
  try {
    fail();
    FAIL() << "no error";
  } catch (const LuaError& e) {
    EXPECT_NE(std::string(e.what()).find("tick failed"), std::string::npos);
    EXPECT_NE(e.traceback().find("stack traceback:"), std::string::npos);
  }
  EXPECT_EQ(lua_gettop(L), top);
  // The host's own values are untouched.
  for (int i = 0; i < c.pushed; ++i) EXPECT_EQ(lua_tointeger(L, top - c.pushed + 1 + i), i);
  lua_settop(L, top - c.pushed);
  EXPECT_EQ(env.GetGlobal<int>("n"), 2);
}

INSTANTIATE_TEST_SUITE_P(Stacks, DelegateCall,
                         ::testing::Values(StackCase{"Empty", 0, false}, StackCase{"Some", 3, false},
                                           StackCase{"PastMinStack", LUA_MINSTACK + 10, false},
                                           StackCase{"NoHandler", 0, true},
                                           StackCase{"NoHandlerDeep", LUA_MINSTACK + 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Inside a native function called from Lua the fixed slot holds that
// function's argument, not the handler; a delegate called there still
// reports the failing script's traceback and leaves the frame as it was.
TEST(DelegateCallNested, ErrorsKeepTheirTracebackInsideNativeFrames) {
  LuaEnv env;
  env.DoString("function Fail() error('inner failure') end");
  auto fail = env.GetGlobal<Delegate<void()>>("Fail");
  std::string message, traceback;
  int before = -1, after = -1;
  env.SetGlobal("probe", Delegate<void(int)>([&](int) {
                  lua_State* L = env.State();
                  before = lua_gettop(L);
                  try {
                    fail();
                  } catch (const LuaError& e) {
                    message = e.what();
                    traceback = e.traceback();
                  }
                  after = lua_gettop(L);
                }));
  env.DoString("probe(7)");
  EXPECT_NE(message.find("inner failure"), std::string::npos);
  EXPECT_NE(traceback.find("stack traceback:"), std::string::npos);
  EXPECT_EQ(before, after);
}

}  // namespace
