// The HTTP utility driven from a script, callbacks back into Lua.
#include <gtest/gtest.h>

#include "core/CoUtil.h"
#include "network/utils/NetworkManager.h"
#include "platform/Log.h"
#include "platform/lua/LuaBind.h"
#include "platform/lua/LuaCore.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaEnv.h"
#include "support/LoopbackHttp.h"


using Quor::Utils::NetworkManager;
using platform::lua::LuaEnv;
using testsupport::LoopbackHttpServer;
using testsupport::PumpUntil;

namespace {

class NetworkManagerLuaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hi", "text/plain");
    });
    server.server().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, "text/plain");
    });
    server.Start();
    NetworkManager::Clear();
    env = std::make_unique<LuaEnv>();
    env->SetGlobal("base", server.Url(""));
  }
  void TearDown() override { NetworkManager::Clear(); }
  void Frame() { rt.Tick(1.0f / 60); }

  std::string Global(const std::string& name) { return env->GetGlobal<std::string>(name); }
  bool PumpUntilGlobal(const std::string& name) {
    return PumpUntil([&] { return !Global(name).empty(); }, [&] { Frame(); });
  }

  platform::Runtime rt;
  LoopbackHttpServer server;
  std::unique_ptr<LuaEnv> env;
};

TEST_F(NetworkManagerLuaTest, ScriptsGetTheirCallbacks) {
  env->DoString(R"(
    local nm = CS.Quor.Utils.NetworkManager.Inst
    nm.PostTimeout = 7
    timeout = tostring(nm.PostTimeout)
    nm:Get(base .. "/hello", function(err, text) got = tostring(err) .. "|" .. text end)
    nm:Post(base .. "/echo", "a=1&b=2", function(err, text) posted = "[" .. err .. "]" .. text end)
    nm:PostJson(base .. "/echo", '{"k":1}', function(err, text) json = "[" .. err .. "]" .. text end, 3)
  )");
  EXPECT_EQ(Global("timeout"), "7");
  EXPECT_EQ(NetworkManager::Inst().PostTimeout, 7);
  ASSERT_TRUE(PumpUntilGlobal("got"));
  ASSERT_TRUE(PumpUntilGlobal("posted"));
  ASSERT_TRUE(PumpUntilGlobal("json"));
  EXPECT_EQ(Global("got"), "nil|hi");
  EXPECT_EQ(Global("posted"), "[]a=1&b=2");
  EXPECT_EQ(Global("json"), "[]{\"k\":1}");
}

TEST_F(NetworkManagerLuaTest, ScriptErrorsAndDisposedEnvironmentsDoNotReachTheHost) {
  platform::LogCapture log;
  env->DoString(R"(
    CS.Quor.Utils.NetworkManager.Inst:Get(base .. "/hello", function() error("callback broke") end)
  )");
  ASSERT_TRUE(PumpUntil([&] { return Quor::CoUtil::Count() == 0; }, [&] { Frame(); }));
  EXPECT_TRUE(log.Contains("callback broke"));

  // The environment goes away while a request is in flight.
  env->DoString(R"(
    CS.Quor.Utils.NetworkManager.Inst:Get(base .. "/hello", function() late = "ran" end)
  )");
  env->Dispose();
  log.Clear();
  ASSERT_TRUE(PumpUntil([&] { return Quor::CoUtil::Count() == 0; }, [&] { Frame(); }));
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_TRUE(log.Contains(platform::LogType::Error, platform::lua::kDisposedMessage));
}

TEST_F(NetworkManagerLuaTest, DoPostJsonIsARoutineForTheCallerToRun) {
  env->DoString(R"(
    routine = CS.Quor.Utils.NetworkManager.Inst:DoPostJson(base .. "/echo", "[1]",
        function(err, text) done = "[" .. err .. "]" .. text end, 3)
  )");
  auto routine = env->GetGlobal<std::shared_ptr<platform::IRoutine>>("routine");
  ASSERT_TRUE(routine);
  Quor::CoUtil::StartCoroutine(routine);
  ASSERT_TRUE(PumpUntilGlobal("done"));
  EXPECT_EQ(Global("done"), "[][1]");
}

// The unsent POST a script builds, sends and reads through the binding;
// the plain-singleton statics reach the scripts on the concrete type.
TEST_F(NetworkManagerLuaTest, ScriptsBuildSendAndReadAPostRequest) {
  env->DoString(R"(
    local NM = CS.Quor.Utils.NetworkManager
    before = tostring(NM.ExistInstance()) .. tostring(NM.IsNull())
    local req = NM.Inst:GetPostRequest(base .. "/echo", '{"k":2}')
    unsent = tostring(req.isDone) .. " " .. req.method .. " " .. tostring(req.timeout) .. " " ..
             tostring(req:GetRequestHeader("content-type"))
    local op = req:SendWebRequest()
    CS.Quor.CoUtil.StartCoroutine(require("util").routine(function()
      coroutine.yield(op)
      answer = tostring(req.responseCode) .. " " .. req.text
    end))
    after = tostring(NM.ExistInstance())
    NM.Clear()
    cleared = tostring(NM.IsNull())
  )");
  EXPECT_EQ(Global("before"), "falsetrue");
  EXPECT_EQ(Global("unsent"), "false POST 0 application/json;charset=utf-8");
  EXPECT_EQ(Global("after"), "true");
  EXPECT_EQ(Global("cleared"), "true");
  ASSERT_TRUE(PumpUntilGlobal("answer"));
  EXPECT_EQ(Global("answer"), R"(200 {"k":2})");
}

}  // namespace
