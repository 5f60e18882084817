// The scripts' view of the game connection, through the real binding.
#include <gtest/gtest.h>

#include "network/GameServer.h"
#include "network/NetworkManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaEnv.h"
#include "platform/net/LoopbackPeer.h"
#include "support/LuaText.h"

namespace {

using nettest::PumpUntil;

std::string First(platform::lua::LuaEnv& env, const std::string& code) { return quortest::FirstText(env, code); }

TEST(NetworkLua, CryptoAndRingFromScripts) {
  platform::Runtime rt;
  platform::lua::LuaEnv env;
  EXPECT_EQ(First(env, "return CS.Oskrel.Crypto.DH64.PublicKey(1)"), "5");
  EXPECT_EQ(First(env, "return CS.Oskrel.Crypto.DH64.Secret(1, 77)"), "77");
  EXPECT_EQ(First(env, R"lua(
    local rc4 = CS.Oskrel.Crypto.RC4("Key")
    local out = rc4:XORKeyStream("Plain") .. rc4:XORKeyStream("text")
    return (out:gsub(".", function(c) return string.format("%02x", c:byte()) end)))lua"),
            "bbf316e8d940af0ad3");
  EXPECT_EQ(First(env, R"lua(
    local r = CS.Oskrel.Network.RingBuffer(8)
    r:Write("12345") r:Write("67890")
    return r:Length() .. ":" .. r:Read(8) .. ":" .. tostring(r:Read(9)))lua"),
            "8:34567890:nil");
  // Script misuse is a Lua error, never a crash.
  EXPECT_EQ(First(env, "return (pcall(CS.Oskrel.Crypto.RC4, ''))"), "false");
  EXPECT_EQ(First(env, "return (pcall(CS.Oskrel.Crypto.DH64.PublicKey, 0))"), "false");
  EXPECT_EQ(First(env, "return (pcall(function() CS.Oskrel.Network.RingBuffer(4):Read(-1) end))"), "false");
}

TEST(NetworkLua, DispatchReceivesEveryEvent) {
  platform::Runtime rt;
  platform::lua::LuaEnv env;
  gametest::GameServer server;
  env.DoString(R"lua(
    events = {}
    local net = CS.Oskrel.NetworkManager.Inst
    net.LuaDispatch = function(...)
      local n, v = select('#', ...), ...
      if n == 0 then events[#events + 1] = "()"
      elseif type(v) == "string" then events[#events + 1] = "data:" .. v
      else events[#events + 1] = tostring(v) end
    end
  )lua");
  EXPECT_EQ(First(env, "return CS.Oskrel.NetworkManager.Inst:Reconnect()"), "false");
  EXPECT_EQ(First(env, "return CS.Oskrel.NetworkManager.Inst:Connect('127.0.0.1', " +
                           std::to_string(server.Port()) + ", 'lua')"),
            "true");
  ASSERT_TRUE(PumpUntil([&] { return server.Accepted() == 1; }));
  server.Send(server.LastSession(), gametest::ToBytes("hi"));
  ASSERT_TRUE(PumpUntil([&] { return First(env, "return #events") == "2"; }));
  EXPECT_EQ(First(env, "return table.concat(events, ',')"), "true,data:hi");
  EXPECT_EQ(First(env, "return CS.Oskrel.NetworkManager.Inst.LuaDispatch ~= nil"), "true");

  // A Lua error in the dispatch of a chunk closes the link.
  platform::LogCapture log;
  env.DoString(R"lua(
    local net = CS.Oskrel.NetworkManager.Inst
    local old = net.LuaDispatch
    net.LuaDispatch = function(v)
      if type(v) == "string" then error("script broke") end
      old(v)
    end
  )lua");
  server.Send(server.LastSession(), gametest::ToBytes("x"));
  ASSERT_TRUE(PumpUntil([&] { return First(env, "return #events") == "3"; }));
  EXPECT_EQ(First(env, "return events[3]"), "false");
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "TcpConnection.ReadAsync "));
  EXPECT_TRUE(log.Contains("script broke"));

  env.DoString("CS.Oskrel.NetworkManager.Inst:Reset()");
  EXPECT_EQ(First(env, "return CS.Oskrel.NetworkManager.Inst.LuaDispatch == nil"), "true");
}

}  // namespace
