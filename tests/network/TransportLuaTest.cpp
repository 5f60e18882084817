// Scripts reach the reconnectable stream's transport through the binding.
#include <gtest/gtest.h>

#include "network/Transport.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaBind.h"

TEST(TransportLua, ScriptsCreateSubscribeAndCloseATransport) {
  platform::Runtime rt;
  platform::lua::LuaEnv env;
  platform::LogCapture cap;
  auto r = env.DoString(R"(
    local Transport = CS.Oskrel.Network.Transport
    local t = Transport.Create()
    local seen = 0
    local function onRead(data) seen = seen + 1 end
    t:ReadCompleted("+", onRead)
    t:ReadCompleted("-", onRead)
    local ok = t:Connect("no-such-host.invalid", 7000, "1")
    t:Close()
    return Transport.kReuseBufferSize, ok, seen
  )");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].As<int64_t>(), 65536);
  EXPECT_FALSE(r[1].As<bool>());
  EXPECT_EQ(r[2].As<int64_t>(), 0);
}

TEST(TransportLua, TheConstructorMakesATransportAsCreateDoes) {
  platform::Runtime rt;
  platform::lua::LuaEnv env;
  auto r = env.DoString(R"(
    local Transport = CS.Oskrel.Network.Transport
    local a, b = Transport(), Transport.Create()
    local ok = a:Connect("no-such-host.invalid", 7000, "1")
    a:Close()
    b:Close()
    return a ~= b, ok, tostring(a.ConnectCompleted ~= nil)
  )");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(r[0].As<bool>());
  EXPECT_FALSE(r[1].As<bool>());
  EXPECT_EQ(r[2].As<std::string>(), "true");
}
