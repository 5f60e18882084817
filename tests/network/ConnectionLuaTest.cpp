// Scripts assemble connections and protocols of their own through the
// binding: real loopback peers, events delivered to script functions.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "network/GameServer.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaEnv.h"
#include "platform/net/LoopbackPeer.h"
#include "platform/net/WsPeer.h"
#include "support/LuaText.h"

namespace {

using nettest::PumpIdle;
using nettest::PumpUntil;

std::string First(platform::lua::LuaEnv& env, const std::string& code) { return quortest::FirstText(env, code); }

// What the server decrypts, from its threads.
struct ServerSink {
  std::mutex mu;
  std::string data;
  void Attach(gametest::GameServer& s) {
    s.OnData = [this](uint64_t, const gametest::Bytes& d) {
      std::lock_guard<std::mutex> l(mu);
      data.append(d.begin(), d.end());
    };
  }
  std::string Data() {
    std::lock_guard<std::mutex> l(mu);
    return data;
  }
};

// A TCP connection and the game protocol wired by the script, the way the
// transport wires them natively.
constexpr const char* kTcpStack = R"lua(
  local Net = CS.Oskrel.Network
  events, chunks, writes = {}, {}, 0
  conn = Net.TcpConnection()
  proto = Net.GosconnProtocol(Net.Transport.kReuseBufferSize, function(bytes) return conn:Send(bytes) end)
  conn:ConnectCompleted("+", function(ok)
    events[#events + 1] = tostring(ok)
    proto:OnConnected(ok, "lua-1")
  end)
  conn:ReadCompleted("+", function(data)
    local plain = proto:ProcessRecvData(data)
    if plain then chunks[#chunks + 1] = plain end
  end)
  conn:WriteCompleted("+", function() writes = writes + 1 end)
  proto:HandshakeCompleted("+", function() events[#events + 1] = "handshaked" end)
  proto:ReuseFailed("+", function() events[#events + 1] = "reuse failed" end)
  function send(text) return conn:Send(proto:ProcessSendData(text)) end
  function eventText() return table.concat(events, ",") end
)lua";

TEST(ConnectionLua, ScriptBuiltTcpStackHandshakesCarriesDataAndResumes) {
  platform::Runtime rt;
  platform::lua::LuaEnv env;
  gametest::GameServer server;
  ServerSink sink;
  sink.Attach(server);
  const std::string connect = "return conn:Connect('127.0.0.1', " + std::to_string(server.Port()) + ")";
  env.DoString(kTcpStack);

  EXPECT_EQ(First(env, "return conn.Connected"), "false");
  EXPECT_EQ(First(env, "return conn:Send('too early')"), "false");
  ASSERT_EQ(First(env, connect), "true");
  {
    platform::LogCapture log;
    EXPECT_EQ(First(env, connect), "false");
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "TcpConnection is in use"));
  }
  ASSERT_TRUE(PumpUntil([&] { return First(env, "return eventText()") == "true,handshaked"; }));
  EXPECT_EQ(First(env, "return proto.Handshaked"), "true");
  EXPECT_EQ(First(env, "return conn.Connected"), "true");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].substr(0, 2), "0\n");
  EXPECT_EQ(server.Requests()[0].substr(server.Requests()[0].size() - 8), "\n\n\nlua-1");

  // Both ways through the script's cipher; the handshake write counts too.
  EXPECT_EQ(First(env, "return send('ping')"), "true");
  ASSERT_TRUE(PumpUntil([&] { return sink.Data() == "ping"; }));
  ASSERT_TRUE(PumpUntil([&] { return First(env, "return writes") == "2"; }));
  const uint64_t session = server.LastSession();
  server.Send(session, gametest::ToBytes("pong"));
  ASSERT_TRUE(PumpUntil([&] { return First(env, "return #chunks") == "1"; }));
  EXPECT_EQ(First(env, "return chunks[1]"), "pong");

  // A loss keeps the session; the next connect resumes it.
  server.CutActive();
  ASSERT_TRUE(PumpUntil([&] { return First(env, "return events[#events]") == "false"; }));
  EXPECT_EQ(First(env, "return proto.Handshaked"), "false");
  ASSERT_EQ(First(env, connect), "true");
  ASSERT_TRUE(
      PumpUntil([&] { return First(env, "return eventText()") == "true,handshaked,false,true,handshaked"; }));
  EXPECT_EQ(server.Resumed(), 1);
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[1].rfind(std::to_string(session) + "\n1\n", 0), 0u);
  EXPECT_EQ(First(env, "return send('again')"), "true");
  ASSERT_TRUE(PumpUntil([&] { return sink.Data() == "pingagain"; }));

  env.DoString("conn:Disconnect()");
  EXPECT_EQ(First(env, "return conn.Connected"), "false");
  ASSERT_TRUE(PumpUntil([&] { return First(env, "return events[#events]") == "false"; }));
  PumpIdle();
  EXPECT_EQ(First(env, "return eventText()"), "true,handshaked,false,true,handshaked,false");
}

TEST(ConnectionLua, ScriptBuiltWebSocketStackEchoes) {
  platform::Runtime rt;
  platform::lua::LuaEnv env;
  nettest::WsPeer peer;
  env.DoString(R"lua(
    local Net = CS.Oskrel.Network
    events, chunks = {}, {}
    ws = Net.WSConnection()
    plain = Net.NoReuseProtocol()
    inSend, writeInSend = false, false
    ws:ConnectCompleted("+", function(ok)
      events[#events + 1] = tostring(ok)
      plain:OnConnected(ok, "")
    end)
    ws:ReadCompleted("+", function(data) chunks[#chunks + 1] = plain:ProcessRecvData(data) end)
    ws:WriteCompleted("+", function()
      events[#events + 1] = "wrote"
      if inSend then writeInSend = true end
    end)
    plain:HandshakeCompleted("+", function() events[#events + 1] = "handshaked" end)
    plain:ReuseFailed("+", function() events[#events + 1] = "reuse failed" end)
    function send(text)
      inSend = true
      local ok = ws:Send(plain:ProcessSendData(text))
      inSend = false
      return ok
    end
  )lua");
  const std::string url = "'" + peer.Url() + "'";

  EXPECT_EQ(First(env, "return ws:Send('too early')"), "false");
  ASSERT_EQ(First(env, "return ws:Connect(" + url + ", 0)"), "true");
  {
    platform::LogCapture log;
    EXPECT_EQ(First(env, "return ws:Connect(" + url + ", 0)"), "false");
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "WSConnection is in use"));
  }
  ASSERT_TRUE(PumpUntil([&] { return First(env, "return plain.Handshaked") == "true"; }));
  EXPECT_EQ(First(env, "return ws.Connected"), "true");

  EXPECT_EQ(First(env, "return send('hello')"), "true");
  EXPECT_EQ(First(env, "return writeInSend"), "true") << "WriteCompleted comes before the send has finished";
  ASSERT_TRUE(PumpUntil([&] { return First(env, "return #chunks") == "1"; }));
  EXPECT_EQ(First(env, "return chunks[1]"), "hello");
  const auto messages = peer.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(std::string(messages[0].begin(), messages[0].end()), "hello");
  EXPECT_TRUE(peer.BinaryFlags()[0]);

  // A script error in a handler is logged; the connection carries on.
  {
    platform::LogCapture log;
    env.DoString(
        R"lua(ws:ReadCompleted("+", function(d) if d == "boom" then error("ws handler broke") end end))lua");
    EXPECT_EQ(First(env, "return send('boom')"), "true");
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("ws handler broke"); }));
    EXPECT_EQ(First(env, "return send('after')"), "true");
    ASSERT_TRUE(PumpUntil([&] { return First(env, "return #chunks") == "3"; }));
    EXPECT_EQ(First(env, "return chunks[2] .. chunks[3]"), "boomafter");
  }

  env.DoString("ws:Disconnect()");
  EXPECT_EQ(First(env, "return ws.Connected"), "false");
  ASSERT_TRUE(PumpUntil([&] { return First(env, "return events[#events]") == "false"; }));
  PumpIdle();
  EXPECT_EQ(First(env, "return table.concat(events, ',')"), "true,handshaked,wrote,wrote,wrote,false");
  EXPECT_EQ(First(env, "return plain.Handshaked"), "false");
}

// Calls in the wrong state or with bad arguments: a Lua error or a
// false/nil result, never a crash.
TEST(ConnectionLua, WrongStateCallsFailCleanly) {
  platform::Runtime rt;
  platform::lua::LuaEnv env;
  platform::LogCapture log;
  env.DoString(R"lua(
    Net = CS.Oskrel.Network
    function outcome(body)
      local ok, r = pcall(body)
      if not ok then return "error: " .. tostring(r) end
      return tostring(r)
    end
    function accepting() return true end
  )lua");
  // A value as tostring gives it, or a Lua error whose message holds the text.
  enum Kind { kValue, kError };
  struct Case {
    const char* body;
    Kind kind;
    const char* expected;
  };
  const Case cases[] = {
      {"return Net.GosconnProtocol(0, accepting)", kError, "argument out of range"},
      {"return Net.GosconnProtocol(8, accepting):ProcessSendData('x')", kError, "not handshaked"},
      {"return Net.GosconnProtocol('many', accepting)", kError, "invalid arguments"},
      // No sender: the handshake cannot start, the protocol starts over.
      {"local p = Net.GosconnProtocol(8, nil) p:OnConnected(true, 'v') return p.Handshaked", kValue, "false"},
      {"local p = Net.GosconnProtocol(8, function() error('sender broke') end) p:OnConnected(true, 'v')",
       kError, "sender broke"},
      {"local p = Net.GosconnProtocol(8, accepting) p:OnConnected(true, 'v') return p:ProcessRecvData('\\0')",
       kValue, "nil"},
      // A malformed answer is refused; sending still needs a handshake.
      {"local p = Net.GosconnProtocol(8, accepting) p:OnConnected(true, 'v') "
       "p:ProcessRecvData('\\0\\3a\\nb') "
       "return p:ProcessSendData('x')",
       kError, "not handshaked"},
      {"local p = Net.GosconnProtocol(8, accepting) p.Handshaked = true", kError, "cannot set"},
      {"return Net.NoReuseProtocol():ProcessSendData('ab') .. Net.NoReuseProtocol():ProcessRecvData('cd')",
       kValue, "abcd"},
      {"local p, n = Net.NoReuseProtocol(), 0 p:HandshakeCompleted('+', function() n = n + 1 end) "
       "p:OnConnected(true, '') p:OnConnected(false, '') return n .. tostring(p.Handshaked)",
       kValue, "1false"},
      {"return Net.TcpConnection():Send('x')", kValue, "false"},
      {"local c = Net.TcpConnection() c:Disconnect() c:Disconnect() return c.Connected", kValue, "false"},
      {"return Net.TcpConnection():Connect('127.0.0.1', 70000)", kValue, "false"},
      {"return Net.TcpConnection():Connect('no-such-host.invalid', 7000)", kValue, "false"},
      {"return Net.TcpConnection():Connect({}, 1)", kError, "invalid arguments"},
      {"Net.TcpConnection():ConnectCompleted('*', function() end)", kError, "event operation must be"},
      {"return Net.TcpConnection.Send(Net.NoReuseProtocol(), 'x')", kError, "invalid self"},
      {"return Net.WSConnection():Send('x')", kValue, "false"},
      {"local c = Net.WSConnection() c:Disconnect() return c.Connected", kValue, "false"},
      {"return Net.IConnection()", kError, "attempt to call"},
      {"return Net.GosconnProtocol.kPacketHeaderSize .. Net.GosconnProtocol.HandshakeType.kReuseConn", kValue,
       "21"},
  };
  for (const Case& c : cases) {
    std::string got = First(env, std::string("return outcome(function() ") + c.body + " end)");
    if (c.kind == kError) {
      EXPECT_TRUE(got.rfind("error: ", 0) == 0 && got.find(c.expected) != std::string::npos)
          << c.body << " -> " << got;
    } else {
      EXPECT_EQ(got, c.expected) << c.body;
    }
  }
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "GosconnProtocol handshake refused"));
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "GetIPAddress "));

  // The session's secrets are not reachable from a script, on the object
  // or on the class.
  EXPECT_EQ(First(env, R"lua(
    local p = Net.GosconnProtocol(8, accepting)
    for _, name in ipairs({"privKey_", "session_", "secret_", "encodeCipher_", "decodeCipher_",
                           "keySource_", "sendBuffer_", "recvStream_", "sender_", "Reset", "HMAC",
                           "NewRC4Cipher"}) do
      if p[name] ~= nil or Net.GosconnProtocol[name] ~= nil then return name end
    end
    return "none"
  )lua"),
            "none");
}

}  // namespace
