#include "network/NetworkManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "network/GameServer.h"
#include "network/ScriptClient.h"
#include "network/Transport.h"
#include "platform/Log.h"
#include "platform/net/LoopbackPeer.h"

namespace {

using gametest::GameServer;
using nettest::Bytes;
using nettest::PumpIdle;
using nettest::PumpUntil;
using nettest::ScriptClient;

// Collects what the server decrypts, per session.
struct ServerSink {
  std::mutex mu;
  Bytes data;
  int chunks = 0;
  void Attach(GameServer& s) {
    s.OnData = [this](uint64_t, const Bytes& d) {
      std::lock_guard<std::mutex> l(mu);
      data.insert(data.end(), d.begin(), d.end());
      ++chunks;
    };
  }
  Bytes Data() {
    std::lock_guard<std::mutex> l(mu);
    return data;
  }
};

TEST(NetworkManager, NewSessionCarriesQueuedAndLiveData) {
  GameServer server;
  ServerSink sink;
  sink.Attach(server);
  ScriptClient client;
  // Sent before any connect: waits, then leaves as one encrypted chunk.
  client.net.Send(gametest::ToBytes("first "));
  client.net.Send(gametest::ToBytes("second"));
  ASSERT_TRUE(client.net.Connect("127.0.0.1", server.Port(), "1.0.7"));
  ASSERT_TRUE(PumpUntil([&] { return sink.Data().size() == 12; }));
  EXPECT_EQ(client.events, std::vector<std::string>{"true"});
  EXPECT_EQ(sink.Data(), gametest::ToBytes("first second"));
  EXPECT_EQ(sink.chunks, 1);
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].substr(0, 2), "0\n");
  EXPECT_EQ(requests[0].substr(requests[0].size() - 8), "\n\n\n1.0.7");

  server.Send(server.LastSession(), gametest::ToBytes("hello client"));
  ASSERT_TRUE(PumpUntil([&] { return client.received.size() == 12; }));
  EXPECT_EQ(client.received, gametest::ToBytes("hello client"));
  client.net.Send(gametest::ToBytes("!"));
  ASSERT_TRUE(PumpUntil([&] { return sink.Data().size() == 13; }));
  EXPECT_EQ(server.ReceivedBy(server.LastSession()), 13);
}

TEST(NetworkManager, GreetingInTheAnswersWriteIsTheFirstChunk) {
  GameServer::Options o;
  o.greeting = gametest::ToBytes("welcome");
  GameServer server(o);
  ScriptClient client;
  ASSERT_TRUE(client.net.Connect("127.0.0.1", server.Port(), "v"));
  ASSERT_TRUE(PumpUntil([&] { return client.received.size() == 7; }));
  EXPECT_EQ(client.events, (std::vector<std::string>{"true", "data"}));
  EXPECT_EQ(client.received, gametest::ToBytes("welcome"));
}

TEST(NetworkManager, ReconnectNeedsAnEarlierConnect) {
  ScriptClient client;
  EXPECT_FALSE(client.net.Reconnect());
  PumpIdle();
  EXPECT_TRUE(client.events.empty());
}

TEST(NetworkManager, LossResumesTheSessionWithResendBothWays) {
  GameServer server;
  ServerSink sink;
  sink.Attach(server);
  ScriptClient client;
  // Reconnecting from inside the loss event works: the client is already dropped.
  client.also = [&](const Oskrel::NetworkManager::DispatchValue& v) {
    if (std::holds_alternative<bool>(v) && !std::get<bool>(v)) {
      EXPECT_TRUE(client.net.Reconnect());
    }
  };
  ASSERT_TRUE(client.net.Connect("127.0.0.1", server.Port(), "v"));
  ASSERT_TRUE(PumpUntil([&] { return client.Count("true") == 1 && server.Accepted() == 1; }));
  uint64_t session = server.LastSession();

  // Client to server: the server keeps 60 of 100 bytes, then the link drops.
  server.CutAfterReceived(60);
  Bytes up(100);
  for (int i = 0; i < 100; ++i) up[i] = static_cast<uint8_t>(i);
  client.net.Send(up);
  ASSERT_TRUE(PumpUntil([&] { return server.Resumed() == 1 && sink.Data().size() == 100; }));
  EXPECT_EQ(sink.Data(), up);

  // Server to client: 300 of 1000 bytes reach the wire before the cut.
  ASSERT_TRUE(PumpUntil([&] { return server.HasActive(session); }));
  server.CutAfterSent(300);
  Bytes down(1000);
  for (int i = 0; i < 1000; ++i) down[i] = static_cast<uint8_t>(i * 3);
  server.Send(session, down);
  ASSERT_TRUE(PumpUntil([&] { return server.Resumed() == 2 && client.received.size() == 1000; }));
  PumpIdle();
  EXPECT_EQ(client.received, down);
  EXPECT_EQ(client.Count("false"), 2);
  EXPECT_EQ(client.Count("true"), 3);
  EXPECT_EQ(server.Accepted(), 1) << "one session throughout";
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].rfind(std::to_string(session) + "\n1\n", 0), 0u);
  EXPECT_EQ(requests[2].rfind(std::to_string(session) + "\n2\n", 0), 0u);
}

TEST(NetworkManager, RefusedResumeRaisesTheEmptyCallAndStartsOver) {
  GameServer::Options o;
  o.reuseCode = 403;
  GameServer server(o);
  ScriptClient client;
  ASSERT_TRUE(client.net.Connect("127.0.0.1", server.Port(), "v"));
  ASSERT_TRUE(PumpUntil([&] { return client.Count("true") == 1 && server.Accepted() == 1; }));
  // A chunk through proves the client holds the session before the cut.
  server.Send(server.LastSession(), {7});
  ASSERT_TRUE(PumpUntil([&] { return client.Count("data") == 1; }));
  server.CutActive();
  ASSERT_TRUE(PumpUntil([&] { return client.Count("false") == 1; }));
  ASSERT_TRUE(client.net.Reconnect());
  ASSERT_TRUE(PumpUntil([&] { return client.Count("()") == 1; }));
  EXPECT_EQ(server.Refused(), 1);
  // The next connect asks for a new session.
  client.net.Disconnect();
  ASSERT_TRUE(PumpUntil([&] { return client.Count("false") == 2; }));
  ASSERT_TRUE(client.net.Reconnect());
  ASSERT_TRUE(PumpUntil([&] { return server.Accepted() == 2; }));
  EXPECT_EQ(server.Requests().back().substr(0, 2), "0\n");
}

TEST(NetworkManager, RefusedNewSessionAnswerIsSilentAndSendsWait) {
  platform::LogCapture log;
  GameServer::Options o;
  o.newConnAnswer = [](int) -> std::optional<Bytes> { return gametest::Frame("123\nnot-base64"); };
  GameServer server(o);
  ScriptClient client;
  ASSERT_TRUE(client.net.Connect("127.0.0.1", server.Port(), "v"));
  client.net.Send({1, 2, 3});
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(platform::LogType::Warning, "GosconnProtocol handshake refused"); }));
  PumpIdle();
  EXPECT_EQ(client.events, std::vector<std::string>{"true"});
  EXPECT_TRUE(server.RecordedRaw().empty()) << "nothing leaves before a handshake";
}

TEST(NetworkManager, ScriptErrorInDispatchClosesTheLink) {
  platform::LogCapture log;
  GameServer server;
  ScriptClient client;
  client.also = [](const Oskrel::NetworkManager::DispatchValue& v) {
    if (std::holds_alternative<Bytes>(v)) throw std::runtime_error("attempt to index a nil value");
  };
  ASSERT_TRUE(client.net.Connect("127.0.0.1", server.Port(), "v"));
  ASSERT_TRUE(PumpUntil([&] { return client.Count("true") == 1; }));
  ASSERT_TRUE(PumpUntil([&] { return server.Accepted() == 1; }));
  server.Send(server.LastSession(), {1});
  ASSERT_TRUE(PumpUntil([&] { return client.Count("false") == 1; }));
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "TcpConnection.ReadAsync attempt to index a nil value"));
  EXPECT_EQ(client.events, (std::vector<std::string>{"true", "data", "false"}));
}

TEST(NetworkManager, ResetClosesTheOldLinkSilently) {
  nettest::TcpPeer peer;
  ScriptClient client;
  ASSERT_TRUE(client.net.Connect("127.0.0.1", peer.Port(), "v"));
  ASSERT_TRUE(PumpUntil([&] { return client.Count("true") == 1 && peer.Accepted() == 1; }));
  auto old = client.net.transport();
  client.net.Reset();
  EXPECT_FALSE(client.net.LuaDispatch);
  EXPECT_TRUE(old->IsClosed());
  EXPECT_THROW(old->Send({1}), std::logic_error);
  EXPECT_THROW(old->Connect("127.0.0.1", 1, "v"), std::logic_error);
  client.Attach();
  ASSERT_TRUE(PumpUntil([&] { return peer.Ended(0); }));
  PumpIdle();
  EXPECT_EQ(client.events, std::vector<std::string>{"true"}) << "no event from the old link";
  // The stored address stays: Reconnect opens a new link with a new session.
  ASSERT_TRUE(client.net.Reconnect());
  ASSERT_TRUE(PumpUntil([&] { return peer.Accepted() == 2 && peer.Received(1).size() > 2; }));
  Bytes req = peer.Received(1);
  EXPECT_EQ(std::string(req.begin() + 2, req.begin() + 4), "0\n");
}

TEST(NetworkManager, DestructionClosesTheSocket) {
  nettest::TcpPeer peer;
  int events = 0;
  {
    Oskrel::NetworkManager net;
    net.LuaDispatch = [&](const auto&) { ++events; };
    ASSERT_TRUE(net.Connect("127.0.0.1", peer.Port(), "v"));
    ASSERT_TRUE(PumpUntil([&] { return events == 1 && peer.Accepted() == 1; }));
  }
  ASSERT_TRUE(PumpUntil([&] { return peer.Ended(0); }));
  PumpIdle();
  EXPECT_EQ(events, 1);
}

TEST(NetworkManager, ResetFromInsideTheDispatch) {
  nettest::TcpPeer peer;
  ScriptClient client;
  client.also = [&](const Oskrel::NetworkManager::DispatchValue&) { client.net.Reset(); };
  ASSERT_TRUE(client.net.Connect("127.0.0.1", peer.Port(), "v"));
  ASSERT_TRUE(PumpUntil([&] { return client.Count("true") == 1; }));
  ASSERT_TRUE(PumpUntil([&] { return peer.Accepted() == 1 && peer.Ended(0); }));
  PumpIdle();
  EXPECT_EQ(client.events, std::vector<std::string>{"true"});
}

}  // namespace
