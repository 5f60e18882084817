#include "platform/net/WebSocketClient.h"

#include <gtest/gtest.h>

#include "platform/net/LoopbackPeer.h"
#include "platform/net/WsPeer.h"

namespace {

using nettest::PumpIdle;
using nettest::PumpUntil;
using platform::net::WebSocketClient;
using platform::net::WebSocketState;

struct Events {
  std::vector<std::string> log;
  std::vector<std::vector<uint8_t>> messages;
  void Attach(WebSocketClient& ws) {
    ws.OnOpen = [this] { log.push_back("open"); };
    ws.OnClose = [this] { log.push_back("close"); };
    ws.OnError = [this](const std::string&) { log.push_back("error"); };
    ws.OnMessage = [this](std::vector<uint8_t> m) { messages.push_back(std::move(m)); };
  }
};

TEST(WebSocketClient, BinaryMessagesBothWaysThenClose) {
  nettest::WsPeer peer;
  auto ws = WebSocketClient::Create(peer.Url("/game?room=1"));
  Events ev;
  ev.Attach(*ws);
  ws->ConnectAsync();
  EXPECT_EQ(ws->State(), WebSocketState::Connecting);
  ASSERT_TRUE(PumpUntil([&] { return ws->State() == WebSocketState::Open; }));
  EXPECT_EQ(peer.Target(), "/game?room=1");
  std::vector<uint8_t> big(100000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i);
  ws->SendAsync({0, 1, 2});
  ws->SendAsync(big);
  ws->SendAsync({});
  ASSERT_TRUE(PumpUntil([&] { return ev.messages.size() == 3; }));
  EXPECT_EQ(ev.messages[0], (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(ev.messages[1], big) << "one message stays one chunk";
  EXPECT_TRUE(ev.messages[2].empty());
  EXPECT_EQ(peer.BinaryFlags(), (std::vector<bool>{true, true, true}));
  ws->CloseAsync();
  EXPECT_EQ(ws->State(), WebSocketState::Closing);
  ASSERT_TRUE(PumpUntil([&] { return ws->State() == WebSocketState::Closed; }));
  EXPECT_EQ(ev.log, (std::vector<std::string>{"open", "close"}));
  ASSERT_TRUE(PumpUntil([&] { return peer.Closed() == 1; }));
}

TEST(WebSocketClient, FailedConnectsReportErrorThenClose) {
  int port;
  {
    nettest::TcpPeer gone;
    port = gone.Port();
  }
  for (std::string url : {"ws://127.0.0.1:" + std::to_string(port) + "/", std::string("http://127.0.0.1/"),
                          std::string("ws://")}) {
    SCOPED_TRACE(url);
    auto ws = WebSocketClient::Create(url);
    Events ev;
    ev.Attach(*ws);
    ws->ConnectAsync();
    ASSERT_TRUE(PumpUntil([&] { return ws->State() == WebSocketState::Closed; }));
    PumpIdle(10);
    EXPECT_EQ(ev.log, (std::vector<std::string>{"error", "close"}));
  }
}

TEST(WebSocketClient, PeerThatIsNotAWebSocketServer) {
  nettest::TcpPeer peer;  // accepts, never answers the upgrade, then closes
  auto ws = WebSocketClient::Create("ws://127.0.0.1:" + std::to_string(peer.Port()) + "/");
  Events ev;
  ev.Attach(*ws);
  ws->ConnectAsync();
  ASSERT_TRUE(PumpUntil([&] { return peer.Accepted() == 1 && !peer.Received(0).empty(); }));
  peer.Close(0);
  ASSERT_TRUE(PumpUntil([&] { return ws->State() == WebSocketState::Closed; }));
  EXPECT_EQ(ev.log, (std::vector<std::string>{"error", "close"}));
}

TEST(WebSocketClient, DroppedClientRaisesNothing) {
  nettest::WsPeer peer;
  int events = 0;
  {
    auto ws = WebSocketClient::Create(peer.Url());
    ws->OnOpen = [&] { ++events; };
    ws->OnClose = [&] { ++events; };
    ws->ConnectAsync();
  }
  PumpIdle();
  EXPECT_EQ(events, 0);
}

}  // namespace
