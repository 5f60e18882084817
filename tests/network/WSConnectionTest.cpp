#include "network/WSConnection.h"

#include <gtest/gtest.h>

#include "network/NoReuseProtocol.h"
#include "platform/Log.h"
#include "platform/net/LoopbackPeer.h"
#include "platform/net/WsPeer.h"

namespace {

using nettest::Bytes;
using nettest::PumpIdle;
using nettest::PumpUntil;
using Oskrel::Network::NoReuseProtocol;
using Oskrel::Network::WSConnection;

TEST(WSConnection, CarriesBytesWithThePassThroughProtocol) {
  nettest::WsPeer peer;
  auto c = std::make_shared<WSConnection>();
  NoReuseProtocol protocol;
  std::vector<std::string> events;
  std::vector<Bytes> chunks;
  bool writeSeenInsideSend = false, inSend = false;
  c->ConnectCompleted.Add([&](bool ok) {
    events.push_back(ok ? "up" : "down");
    protocol.OnConnected(ok, "v");
  });
  c->ReadCompleted.Add([&](const Bytes& d) { chunks.push_back(*protocol.ProcessRecvData(d)); });
  c->WriteCompleted.Add([&] {
    events.push_back("wrote");
    writeSeenInsideSend = inSend;
  });

  EXPECT_FALSE(c->Send({1})) << "not open yet";
  ASSERT_TRUE(c->Connect(peer.Url(), 0));
  platform::LogCapture log;
  EXPECT_FALSE(c->Connect(peer.Url(), 0));
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "WSConnection is in use"));
  ASSERT_TRUE(PumpUntil([&] { return c->Connected(); }));
  EXPECT_TRUE(protocol.Handshaked());

  inSend = true;
  EXPECT_TRUE(c->Send(protocol.ProcessSendData({'a', 'b'})));
  inSend = false;
  EXPECT_TRUE(writeSeenInsideSend) << "WriteCompleted comes before the send has finished";
  EXPECT_TRUE(c->Send({'c'}));
  ASSERT_TRUE(PumpUntil([&] { return chunks.size() == 2; }));
  EXPECT_EQ(chunks[0], Bytes({'a', 'b'}));
  EXPECT_EQ(chunks[1], Bytes({'c'}));
  EXPECT_EQ(peer.Messages().size(), 2u);

  c->Disconnect();
  EXPECT_FALSE(c->Connected());
  ASSERT_TRUE(PumpUntil([&] { return events.back() == "down"; }));
  EXPECT_EQ(events, (std::vector<std::string>{"up", "wrote", "wrote", "down"}));
  // A new socket after the old one reported its close.
  ASSERT_TRUE(c->Connect(peer.Url(), 0));
  ASSERT_TRUE(PumpUntil([&] { return c->Connected(); }));
}

TEST(WSConnection, DisconnectThenConnectKeepsTheNewSocket) {
  nettest::WsPeer peer;
  auto c = std::make_shared<WSConnection>();
  std::vector<std::string> events;
  c->ConnectCompleted.Add([&](bool ok) { events.push_back(ok ? "up" : "down"); });
  ASSERT_TRUE(c->Connect(peer.Url(), 0));
  ASSERT_TRUE(PumpUntil([&] { return c->Connected(); }));
  c->Disconnect();
  ASSERT_TRUE(c->Connect(peer.Url(), 0));
  ASSERT_TRUE(PumpUntil([&] { return peer.Closed() == 1 && c->Connected(); }));
  PumpIdle();
  EXPECT_TRUE(c->Connected());
  EXPECT_EQ(events.front(), "up");
  EXPECT_EQ(std::count(events.begin(), events.end(), "up"), 2);
}

TEST(WSConnection, FailedConnectIsALoss) {
  int port;
  {
    nettest::TcpPeer gone;
    port = gone.Port();
  }
  auto c = std::make_shared<WSConnection>();
  std::vector<bool> results;
  c->ConnectCompleted.Add([&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(c->Connect("ws://127.0.0.1:" + std::to_string(port) + "/", 0));
  ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(c->Connect("ws://127.0.0.1:" + std::to_string(port) + "/", 0)) << "the failed socket was dropped";
}

}  // namespace
