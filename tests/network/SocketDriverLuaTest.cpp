// The scripts' raw sockets through the real binding, pumped by the driver
// component the scripts create.
#include <gtest/gtest.h>

#include "network/EchoPeer.h"
#include "network/SocketFixture.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/lua/LuaEnv.h"
#include "support/LuaText.h"

namespace {

using namespace sockettest;

class SocketLuaTest : public SocketTest {
 protected:
  std::string First(const std::string& code) { return quortest::FirstText(env, code); }
  bool EventsReach(int n) {
    return FramesUntil([&] { return First("return #events") == std::to_string(n); });
  }
  platform::lua::LuaEnv env;
};

TEST_F(SocketLuaTest, ScriptsConnectSendAndReadByIdWithCallbacks) {
  nettest::EchoPeer echo;
  env.DoString(R"lua(
    D = CS.Quor.SocketDriver
    events = {}
    D.ON_CONNECT = function(id, ok)
      events[#events + 1] = "connect:" .. tostring(ok)
      D.send(id, "ping\0pong")
      D.recv(id, 0)
    end
    D.ON_READ = function(id, data)
      events[#events + 1] = "read:" .. tostring(data)
    end
  )lua");
  EXPECT_NE(platform::ComponentRegistry::Instance().Find("Quor.SocketDriver"), nullptr)
      << "templates and scenes can name the component";
  EXPECT_EQ(First("return D.Inst ~= nil and CS.Quor.ESocketType.TCP == 1 and "
                  "CS.Quor.ESocketLimit.ReadBufferMin == 1024 and CS.Quor.ESocketLimit.ReadBufferMax == 65536"),
            "true");
  const std::string id = First("id = D.connect('127.0.0.1', " + std::to_string(echo.Port()) + ", 5) return id");
  ASSERT_NE(id, "0");
  ASSERT_TRUE(EventsReach(2));
  EXPECT_EQ(First("return table.concat(events, ',')"), std::string("connect:true,read:ping\0pong", 27));
  EXPECT_EQ(First("return D.DNS_CACHE['127.0.0.1']"), "127.0.0.1");
  EXPECT_EQ(First("local c = CS.Quor.SocketContext.Find(id) return c.id == id and c.bufferSize == 1024 "
                  "and not c.closed and c.expiryConn > 1e300"),
            "true");

  // Chunks that are not strings are argument errors and send nothing.
  EXPECT_EQ(First("return (pcall(D.send, id, 42))"), "false");
  EXPECT_EQ(First("return (pcall(D.send, id, nil))"), "false");
  EXPECT_EQ(First("return (pcall(D.send, id, {}))"), "false");
  EXPECT_EQ(First("return select(2, pcall(D.send, id))"), "SocketDriver.send: the chunk must be a string");
  EXPECT_EQ(First("return D.recv(id, 0) and D.send(id, 'x')"), "true");
  ASSERT_TRUE(EventsReach(3));
  EXPECT_EQ(First("return events[3]"), "read:x") << "nothing else was sent";

  EXPECT_EQ(First("return tostring(D.recv(123456789, 1)) .. tostring(D.send(123456789, 'a'))"), "falsefalse");
  env.DoString("D.closefd(id)");
  EXPECT_EQ(First("return CS.Quor.SocketContext.Find(id).closed and D.recv(id, 0) and not D.send(id, 'a')"), "true");
  ASSERT_TRUE(EventsReach(4));
  EXPECT_EQ(First("return events[4]"), "read:nil");
  env.DoString("D.close(id)");
  EXPECT_EQ(First("return CS.Quor.SocketContext.Find(id)"), "nil");
}

TEST_F(SocketLuaTest, ScriptErrorsAreLoggedAndDisposedCallbacksGoInert) {
  platform::LogCapture log;
  nettest::EchoPeer echo;
  int listener = SocketDriver::listen("127.0.0.1", 0);
  env.DoString(R"lua(
    D = CS.Quor.SocketDriver
    events = {}
    D.ON_ACCEPT = function(l, id) events[#events + 1] = "accept" server = id D.recv(id, 0) end
    D.ON_CONNECT = function(id, ok) events[#events + 1] = "connect" D.recv(id, 0) end
    D.ON_READ = function(id, data)
      events[#events + 1] = "read"
      D.Pump()  -- inside the pass: no second pass
      error("script broke on " .. tostring(data))
    end
  )lua");
  const int client = SocketDriver::connect("127.0.0.1", PortOf(listener), 0);
  ASSERT_TRUE(EventsReach(2));
  const int server = std::stoi(First("return server"));
  // Both directions queue a read; both run in one pass though the first raises.
  ASSERT_TRUE(SocketDriver::send(client, {'a'}));
  ASSERT_TRUE(SocketDriver::send(server, {'b'}));
  ASSERT_TRUE(QueuedAtLeast(2, ReadOf({client, server})));
  SocketDriver::Pump();
  EXPECT_EQ(First("return #events"), "4");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "script broke on a"));
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "script broke on b"));
  Idle();
  EXPECT_EQ(First("return #events"), "4") << "no job ran twice";

  // Callbacks of a disposed environment log and do nothing.
  env.Dispose();
  ASSERT_TRUE(SocketDriver::recv(client, 0));
  ASSERT_TRUE(SocketDriver::send(server, {'c'}));
  ASSERT_TRUE(FramesUntil([&] { return log.Contains(platform::LogType::Error, "Lua environment disposed"); }));
  SocketDriver::closefd(server);
  Idle();
  EXPECT_FALSE(Ctx(client)->readPending) << "the job itself still ran";
}

}  // namespace
