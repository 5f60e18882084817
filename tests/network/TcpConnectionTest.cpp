#include "network/TcpConnection.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Log.h"
#include "platform/net/LoopbackPeer.h"

namespace {

using nettest::Bytes;
using nettest::PumpIdle;
using nettest::PumpUntil;
using Oskrel::Network::TcpConnection;

// Records every event of a connection, in order.
struct Recorder {
  std::vector<std::string> events;
  Bytes read;
  std::vector<size_t> chunkSizes;
  explicit Recorder(TcpConnection& c) {
    c.ConnectCompleted.Add([this](bool ok) { events.push_back(ok ? "up" : "down"); });
    c.ReadCompleted.Add([this](const Bytes& d) {
      read.insert(read.end(), d.begin(), d.end());
      chunkSizes.push_back(d.size());
    });
    c.WriteCompleted.Add([this] { events.push_back("wrote"); });
  }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

TEST(TcpConnection, ConnectTwiceAndUnresolvableNames) {
  platform::LogCapture log;
  nettest::TcpPeer peer;
  auto c = std::make_shared<TcpConnection>();
  Recorder r(*c);
  EXPECT_FALSE(c->Send({1})) << "no client yet";
  EXPECT_TRUE(c->Connect("127.0.0.1", peer.Port()));
  EXPECT_FALSE(c->Connect("127.0.0.1", peer.Port()));
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "TcpConnection is in use"));
  ASSERT_TRUE(PumpUntil([&] { return r.Count("up") == 1; }));
  EXPECT_TRUE(c->Connected());

  auto other = std::make_shared<TcpConnection>();
  Recorder r2(*other);
  EXPECT_FALSE(other->Connect("no-such-host.invalid", 80));
  auto warnings = log.Texts(platform::LogType::Warning);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back().rfind("GetIPAddress ", 0), 0u);
  EXPECT_GT(warnings.back().size(), std::string("GetIPAddress ").size());
  PumpIdle();
  EXPECT_TRUE(r2.events.empty());
  EXPECT_TRUE(other->Connect("127.0.0.1", peer.Port())) << "a failed resolution leaves no client";
}

TEST(TcpConnection, PeerCloseIsOneLossAndAllowsANewConnect) {
  nettest::TcpPeer peer;
  auto c = std::make_shared<TcpConnection>();
  Recorder r(*c);
  ASSERT_TRUE(c->Connect("127.0.0.1", peer.Port()));
  ASSERT_TRUE(PumpUntil([&] { return r.Count("up") == 1 && peer.Accepted() == 1; }));
  Bytes payload(40000);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 13);
  peer.Send(0, payload);
  peer.Close(0);
  ASSERT_TRUE(PumpUntil([&] { return r.Count("down") == 1; }));
  PumpIdle();
  EXPECT_EQ(r.Count("down"), 1);
  EXPECT_EQ(r.read, payload);
  for (size_t n : r.chunkSizes) EXPECT_LE(n, 8192u);
  EXPECT_FALSE(c->Connected());
  EXPECT_TRUE(c->Connect("127.0.0.1", peer.Port()));
  ASSERT_TRUE(PumpUntil([&] { return r.Count("up") == 2; }));
}

TEST(TcpConnection, DisconnectThenConnectKeepsTheNewClient) {
  nettest::TcpPeer peer;
  auto c = std::make_shared<TcpConnection>();
  Recorder r(*c);
  ASSERT_TRUE(c->Connect("127.0.0.1", peer.Port()));
  ASSERT_TRUE(PumpUntil([&] { return r.Count("up") == 1; }));
  c->Disconnect();
  EXPECT_FALSE(c->Connected());
  ASSERT_TRUE(c->Connect("127.0.0.1", peer.Port()));
  ASSERT_TRUE(PumpUntil([&] { return r.Count("up") == 2; }));
  PumpIdle();
  EXPECT_EQ(r.events, (std::vector<std::string>{"up", "down", "up"}));
  EXPECT_TRUE(c->Connected());
  EXPECT_TRUE(c->Send({9, 9}));
  ASSERT_TRUE(PumpUntil([&] { return peer.Received(1).size() == 2; }));
}

// The dropped client is gone by the time its canceled attempt reports: the
// report still counts as the loss, and a new connect is not disturbed by it.
TEST(TcpConnection, DisconnectWhileConnectingIsALoss) {
  nettest::TcpPeer peer;
  auto c = std::make_shared<TcpConnection>();
  Recorder r(*c);
  ASSERT_TRUE(c->Connect("127.0.0.1", peer.Port()));
  c->Disconnect();
  ASSERT_TRUE(PumpUntil([&] { return r.Count("down") == 1; }));
  ASSERT_TRUE(c->Connect("127.0.0.1", peer.Port()));
  ASSERT_TRUE(PumpUntil([&] { return r.Count("up") == 1; }));
  PumpIdle();
  EXPECT_EQ(r.events, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(c->Connected());
  EXPECT_TRUE(c->Send({4, 2}));
  // The canceled attempt may or may not have reached the peer.
  auto last = [&] { return peer.Accepted() > 0 ? peer.Received(peer.Accepted() - 1) : Bytes{}; };
  ASSERT_TRUE(PumpUntil([&] { return !last().empty(); }));
  EXPECT_EQ(last(), (Bytes{4, 2}));
}

TEST(TcpConnection, WritesInOrderEachCompleting) {
  nettest::TcpPeer peer;
  auto c = std::make_shared<TcpConnection>();
  Recorder r(*c);
  ASSERT_TRUE(c->Connect("127.0.0.1", peer.Port()));
  ASSERT_TRUE(PumpUntil([&] { return r.Count("up") == 1; }));
  Bytes expected;
  for (int i = 0; i < 5; ++i) {
    Bytes part(20000, static_cast<uint8_t>('a' + i));
    expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_TRUE(c->Send(part));
  }
  ASSERT_TRUE(PumpUntil([&] { return r.Count("wrote") == 5 && peer.Received(0).size() == expected.size(); }));
  EXPECT_EQ(peer.Received(0), expected);
}

TEST(TcpConnection, HandlerErrorsBecomeALoss) {
  platform::LogCapture log;
  nettest::TcpPeer peer;
  {
    auto c = std::make_shared<TcpConnection>();
    Recorder r(*c);
    c->ConnectCompleted.Add([](bool ok) {
      if (ok) throw std::runtime_error("script failed on connect");
    });
    ASSERT_TRUE(c->Connect("127.0.0.1", peer.Port()));
    ASSERT_TRUE(PumpUntil([&] { return r.Count("down") == 1; }));
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "TcpConnection.ConnectAsync script failed on connect"));
    EXPECT_FALSE(c->Connected());
  }
  auto c = std::make_shared<TcpConnection>();
  Recorder r(*c);
  c->ReadCompleted.Add([](const Bytes&) { throw std::runtime_error("bad chunk"); });
  c->ConnectCompleted.Add([](bool ok) {
    if (!ok) throw std::runtime_error("ignored");
  });
  ASSERT_TRUE(c->Connect("127.0.0.1", peer.Port()));
  ASSERT_TRUE(PumpUntil([&] { return r.Count("up") == 1 && peer.Accepted() == 2; }));
  peer.Send(1, {1, 2, 3});
  ASSERT_TRUE(PumpUntil([&] { return r.Count("down") == 1; }));
  PumpIdle();
  EXPECT_EQ(r.Count("down"), 1);
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "TcpConnection.ReadAsync bad chunk"));
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "TcpConnection handler error ignored"));
  EXPECT_TRUE(PumpUntil([&] { return peer.Ended(1); })) << "the failing client is closed";
}

TEST(TcpConnection, RefusedConnectIsReported) {
  platform::LogCapture log;
  int port;
  {
    nettest::TcpPeer gone;
    port = gone.Port();
  }
  auto c = std::make_shared<TcpConnection>();
  Recorder r(*c);
  ASSERT_TRUE(c->Connect("127.0.0.1", port));
  ASSERT_TRUE(PumpUntil([&] { return r.Count("down") == 1; }));
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "TcpConnection.ConnectAsync "));
  EXPECT_TRUE(c->Connect("127.0.0.1", port)) << "the failed client was dropped";
  ASSERT_TRUE(PumpUntil([&] { return r.Count("down") == 2; }));
}

TEST(TcpConnection, DestroyedConnectionRaisesNothing) {
  nettest::TcpPeer peer;
  int events = 0;
  {
    auto c = std::make_shared<TcpConnection>();
    c->ConnectCompleted.Add([&](bool) { ++events; });
    ASSERT_TRUE(c->Connect("127.0.0.1", peer.Port()));
  }
  PumpIdle();
  EXPECT_EQ(events, 0);
}

}  // namespace
