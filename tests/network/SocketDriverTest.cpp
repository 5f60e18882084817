// The scripts' raw sockets over loopback, with the driver pumped by frames.
#include <gtest/gtest.h>

#include "network/EchoPeer.h"
#include "network/SocketFixture.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/net/LoopbackPeer.h"

namespace {

using namespace sockettest;

TEST_F(SocketTest, IdsGrowAcrossListenConnectAndAcceptAndAreNeverReused) {
  const int first = SocketContext::CTX_ID + 1;
  int listener = SocketDriver::listen("127.0.0.1", 0);
  ASSERT_EQ(listener, first);
  int client = SocketDriver::connect("127.0.0.1", PortOf(listener), 0);
  EXPECT_EQ(client, first + 1);
  ASSERT_TRUE(FramesUntil([&] { return ev.accepts.size() == 1 && !ev.connects[client].empty(); }));
  EXPECT_EQ(ev.accepts[0], std::make_pair(listener, first + 2));
  EXPECT_EQ(ev.connects[client], std::vector<bool>{true});
  ASSERT_NE(Ctx(first + 2), nullptr);
  EXPECT_EQ(Ctx(first + 2)->type, Quor::ESocketType::TCP);

  SocketDriver::close(client);
  EXPECT_EQ(Ctx(client), nullptr);
  int again = SocketDriver::connect("127.0.0.1", PortOf(listener), 0);
  EXPECT_EQ(again, first + 3) << "a closed id is never given again";
  ASSERT_TRUE(FramesUntil([&] { return ev.accepts.size() == 2; }));
  EXPECT_EQ(ev.accepts[1].second, first + 4) << "the listener keeps accepting";
}

TEST_F(SocketTest, BadCallsFailWithoutRegisteringAnything) {
  platform::LogCapture log;
  nettest::EchoPeer echo;
  int held = SocketDriver::listen("127.0.0.1", 0);
  const size_t registered = SocketContext::CTX_MAP.size();
  const int lastId = SocketContext::CTX_ID;
  struct Case {
    const char* what;
    std::function<int()> call;
  };
  const std::vector<Case> cases = {
      {"listen on a port in use", [&] { return SocketDriver::listen("127.0.0.1", PortOf(held)); }},
      {"listen below the port range", [] { return SocketDriver::listen("", -1); }},
      {"listen above the port range", [] { return SocketDriver::listen("", 65536); }},
      {"listen on an address of no interface", [] { return SocketDriver::listen("192.0.2.1", 0); }},
      {"connect to a name that does not resolve", [] { return SocketDriver::connect("no-such-host.invalid", 80, 1); }},
      {"connect to port 0", [] { return SocketDriver::connect("127.0.0.1", 0, 1); }},
      {"connect above the port range", [] { return SocketDriver::connect("127.0.0.1", 70000, 1); }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.call(), 0) << c.what;
    EXPECT_EQ(SocketContext::CTX_MAP.size(), registered) << c.what;
  }
  EXPECT_EQ(SocketContext::CTX_ID, lastId) << "failed calls give out no id";
  EXPECT_EQ(SocketDriver::DNS_CACHE.count("no-such-host.invalid"), 0u) << "a failed resolution is not cached";
  EXPECT_GE(log.Texts(platform::LogType::Warning).size(), cases.size());

  EXPECT_FALSE(SocketDriver::recv(9999999, 1));
  EXPECT_FALSE(SocketDriver::send(9999999, {1, 2}));
  SocketDriver::closefd(9999999);
  SocketDriver::close(9999999);

  // A refused connect is reported, not returned.
  int refused = SocketDriver::connect("127.0.0.1", ClosedPort(), 0);
  ASSERT_GT(refused, 0);
  ASSERT_TRUE(FramesUntil([&] { return !ev.connects[refused].empty(); }));
  EXPECT_EQ(ev.connects[refused], std::vector<bool>{false});
  EXPECT_EQ(SocketDriver::DNS_CACHE.at("127.0.0.1").text, "127.0.0.1");
  Idle();
  EXPECT_EQ(ev.connects[refused].size(), 1u);
}

TEST_F(SocketTest, ListenBindsAnIpv4LiteralAsGivenAndAnythingElseEverywhere) {
  struct Case {
    std::string host;
    std::string bound;
  };
  for (const Case& c : {Case{"127.0.0.1", "127.0.0.1"}, Case{"", "0.0.0.0"}, Case{"0.0.0.0", "0.0.0.0"},
                        Case{"localhost", "0.0.0.0"}}) {
    int id = SocketDriver::listen(c.host, 0);
    ASSERT_GT(id, 0) << c.host;
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ASSERT_EQ(::getsockname(Ctx(id)->fd->NativeHandle(), reinterpret_cast<sockaddr*>(&a), &len), 0);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    EXPECT_EQ(std::string(text), c.bound) << "host '" << c.host << "'";
    SocketDriver::close(id);
  }
}

TEST_F(SocketTest, ReadSizeDoublesOnAFullBufferAndHalvesOtherwise) {
  RawListener l;
  Pair p = ConnectPair(l);
  const int fd = Ctx(p.id)->fd->NativeHandle();
  struct Step {
    size_t written;  // by the peer before the receive
    int before;      // receive size
    int read;        // bytes that arrive; -1: the peer ends the stream
    int after;
  };
  const std::vector<Step> steps = {
      {1024, 1024, 1024, 2048},     // a full read doubles
      {10, 2048, 10, 1024},         // a short one halves
      {10, 1024, 10, 1024},         // not below the minimum
      {1024, 1024, 1024, 2048},
      {2048, 2048, 2048, 4096},
      {4096, 4096, 4096, 8192},
      {8192, 8192, 8192, 16384},
      {16384, 16384, 16384, 32768},
      {32768, 32768, 32768, 65536},
      {65536, 65536, 65536, 65536},  // not above the maximum
      {70000, 65536, 65536, 65536},  // more than fits: the rest waits
      {0, 65536, 4464, 32768},       // the rest of it
      {0, 32768, -1, 16384},         // a failed read halves too
  };
  bool ended = false;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    if (s.written) p.peer.Write(Pattern(s.written, static_cast<uint32_t>(i)));
    if (s.read < 0 && !ended) {
      p.peer.Reset();
      ended = true;
    }
    if (s.read > 0) {
      ASSERT_TRUE(FramesUntil([&] { return Waiting(fd) >= s.read; }));
    }
    ASSERT_EQ(Ctx(p.id)->bufferSize, s.before);
    const int readsBefore = ev.reads[p.id], nilsBefore = ev.nils[p.id];
    const size_t bytesBefore = ev.data[p.id].size();
    ASSERT_TRUE(SocketDriver::recv(p.id, 0));
    ASSERT_TRUE(FramesUntil([&] { return ev.reads[p.id] + ev.nils[p.id] > readsBefore + nilsBefore; }));
    if (s.read > 0) {
      EXPECT_EQ(ev.data[p.id].size() - bytesBefore, static_cast<size_t>(s.read));
    } else {
      EXPECT_EQ(ev.nils[p.id], nilsBefore + 1);
    }
    EXPECT_EQ(Ctx(p.id)->bufferSize, s.after);
  }
}

TEST_F(SocketTest, ReceiveAndConnectTimeLimits) {
  nettest::TcpPeer idle;  // accepts and never sends
  int limited = SocketDriver::connect("127.0.0.1", idle.Port(), 0);
  int unlimited = SocketDriver::connect("127.0.0.1", idle.Port(), 0);
  int negative = SocketDriver::connect("127.0.0.1", idle.Port(), -1);
  EXPECT_EQ(Ctx(negative)->expiryConn, SocketContext::kNoLimit) << "ti <= 0: no limit";
  ASSERT_TRUE(FramesUntil([&] { return ev.connects.size() == 3; }));
  ASSERT_TRUE(SocketDriver::recv(limited, 2.5));
  ASSERT_TRUE(SocketDriver::recv(unlimited, 0));
  ASSERT_TRUE(SocketDriver::recv(negative, -3));

  Frame(1.0);
  Frame(1.0);
  EXPECT_NE(Ctx(limited)->fd, nullptr) << "2 of 2.5 s";
  Frame(1.0);
  ASSERT_NE(Ctx(limited), nullptr) << "a time-out keeps the id";
  EXPECT_EQ(Ctx(limited)->fd, nullptr) << "closed in the pass that saw the limit pass";
  EXPECT_EQ(Ctx(limited)->expiryRead, SocketContext::kNoLimit);
  EXPECT_EQ(ev.nils[limited], 0) << "reported in a later pass";
  ASSERT_TRUE(FramesUntil([&] { return ev.nils[limited] == 1; }));

  Frame(100000.0);
  Idle();
  EXPECT_NE(Ctx(unlimited)->fd, nullptr);
  EXPECT_NE(Ctx(negative)->fd, nullptr);
  EXPECT_EQ(ev.nils[limited], 1);
  EXPECT_EQ(ev.nils.count(unlimited) + ev.nils.count(negative), 0u);
}

TEST_F(SocketTest, ASecondReceiveOnlyRenewsTheLimit) {
  platform::LogCapture log;
  RawListener l;
  Pair p = ConnectPair(l);
  ASSERT_TRUE(SocketDriver::recv(p.id, 1.0));
  const double first = Ctx(p.id)->expiryRead;
  Frame(0.5);
  EXPECT_TRUE(SocketDriver::recv(p.id, 1.0));
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "SocketDriver.recv " + std::to_string(p.id)));
  EXPECT_DOUBLE_EQ(Ctx(p.id)->expiryRead, first + 0.5);
  Frame(0.75);  // past the first limit, not the renewed one
  EXPECT_NE(Ctx(p.id)->fd, nullptr);
  p.peer.Write(Pattern(100, 1));
  ASSERT_TRUE(FramesUntil([&] { return ev.reads[p.id] == 1; }));
  Idle();
  EXPECT_EQ(ev.reads[p.id], 1) << "one receive was started, not two";
  EXPECT_EQ(ev.data[p.id], Pattern(100, 1));
  EXPECT_EQ(Ctx(p.id)->expiryRead, SocketContext::kNoLimit);
}

TEST_F(SocketTest, ConnectTimeLimitAbandonsAPendingConnect) {
  // A listener that never accepts, its queue filled: further connects hang.
  RawListener full(0);
  std::vector<RawEnd> fillers;
  for (int i = 0; i < 4; ++i) {
    RawEnd e(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(full.port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(e.fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    fillers.push_back(std::move(e));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  int id = SocketDriver::connect("127.0.0.1", full.port, 1.5);
  Idle(20);
  if (!ev.connects[id].empty()) GTEST_SKIP() << "this kernel completed the connect anyway";
  Frame(2.0);
  EXPECT_EQ(Ctx(id)->fd, nullptr);
  EXPECT_EQ(Ctx(id)->expiryConn, SocketContext::kNoLimit);
  ASSERT_TRUE(FramesUntil([&] { return !ev.connects[id].empty(); }));
  EXPECT_EQ(ev.connects[id], std::vector<bool>{false});
}

TEST_F(SocketTest, ClosingWithAReceivePending) {
  RawListener l;
  Pair kept = ConnectPair(l);
  Pair forgotten = ConnectPair(l);
  ASSERT_TRUE(SocketDriver::recv(kept.id, 0));
  ASSERT_TRUE(SocketDriver::recv(forgotten.id, 0));
  SocketDriver::closefd(kept.id);
  SocketDriver::close(forgotten.id);
  ASSERT_TRUE(FramesUntil([&] { return ev.nils[kept.id] == 1; }));
  Idle();
  EXPECT_EQ(ev.readOrder, std::vector<int>{kept.id}) << "nothing reaches a forgotten id";
  ASSERT_NE(Ctx(kept.id), nullptr);

  // A closed socket: receives report the end at once, sends fail.
  EXPECT_TRUE(SocketDriver::recv(kept.id, 0));
  EXPECT_FALSE(SocketDriver::send(kept.id, {1, 2, 3}));
  EXPECT_EQ(ev.nils[kept.id], 1);
  Frame();
  EXPECT_EQ(ev.nils[kept.id], 2) << "in the next pass";

  // The peers see the shutdown.
  uint8_t b;
  EXPECT_EQ(::recv(kept.peer.fd, &b, 1, 0), 0);
  EXPECT_EQ(::recv(forgotten.peer.fd, &b, 1, 0), 0);
}

TEST_F(SocketTest, ClosingAListenerWhileAClientIsBeingAccepted) {
  int listener = SocketDriver::listen("127.0.0.1", 0);
  const uint16_t port = PortOf(listener);
  RawEnd client = RawEnd::ConnectTo(port);
  ASSERT_GE(client.fd, 0);
  ASSERT_TRUE(QueuedAtLeast(1, [&](const Quor::SocketJob& j) {
    auto* a = dynamic_cast<const Quor::JobAccept*>(&j);
    return a && a->listenid == listener && a->clientfd;
  })) << "the accept has finished on the network thread";
  const size_t registered = SocketContext::CTX_MAP.size();
  SocketDriver::close(listener);
  Idle();
  EXPECT_TRUE(ev.accepts.empty());
  EXPECT_EQ(SocketContext::CTX_MAP.size(), registered - 1) << "the client was not registered";
  uint8_t b;
  EXPECT_LE(::recv(client.fd, &b, 1, 0), 0) << "the accepted socket was closed";
  EXPECT_LT(RawEnd::ConnectTo(port).fd, 0) << "no longer listening";
}

TEST_F(SocketTest, ChunksLargerThanTheSocketBufferArriveWholeAndInOrder) {
  nettest::TcpPeer peer;
  int id = SocketDriver::connect("127.0.0.1", peer.Port(), 0);
  const Bytes big = Pattern(8u << 20, 1), middle = Pattern(3u << 20, 2), small = Pattern(7, 3);
  ASSERT_TRUE(FramesUntil([&] { return !ev.connects[id].empty(); }));
  ASSERT_TRUE(SocketDriver::send(id, big));
  ASSERT_TRUE(SocketDriver::send(id, middle));
  ASSERT_TRUE(SocketDriver::send(id, {}));
  ASSERT_TRUE(SocketDriver::send(id, small));
  Bytes expected = big;
  expected.insert(expected.end(), middle.begin(), middle.end());
  expected.insert(expected.end(), small.begin(), small.end());
  ASSERT_TRUE(FramesUntil([&] { return peer.Received(0).size() >= expected.size(); }));
  EXPECT_TRUE(peer.Received(0) == expected);
}

TEST_F(SocketTest, ASendFailureWarnsAndClosesLikeATimeOut) {
  platform::LogCapture log;
  RawListener l;
  Pair p = ConnectPair(l);
  ASSERT_TRUE(SocketDriver::recv(p.id, 0));
  // More than the socket buffers hold, so the send is still in flight when
  // the peer resets without reading.
  ASSERT_TRUE(SocketDriver::send(p.id, Pattern(64u << 20, 4)));
  Idle(5);
  p.peer.Abort();
  ASSERT_TRUE(FramesUntil([&] { return log.Contains(platform::LogType::Warning, "SocketDriver.send "); }));
  ASSERT_TRUE(FramesUntil([&] { return ev.nils[p.id] == 1; }));
  ASSERT_NE(Ctx(p.id), nullptr) << "the id stays";
  EXPECT_EQ(Ctx(p.id)->fd, nullptr);
  EXPECT_FALSE(SocketDriver::send(p.id, {1}));
  Idle();
  EXPECT_EQ(ev.nils[p.id], 1);
  EXPECT_EQ(log.Texts(platform::LogType::Warning).size(), 1u) << "one warning for the failed socket";
}

TEST_F(SocketTest, APeerResetMidStreamEndsTheReads) {
  RawListener l;
  Pair p = ConnectPair(l);
  onRead = [&](int id, const std::optional<Bytes>& b) {
    if (b) SocketDriver::recv(id, 0);
  };
  ASSERT_TRUE(SocketDriver::recv(p.id, 0));
  p.peer.Write(Pattern(5000, 5));
  ASSERT_TRUE(FramesUntil([&] { return ev.data[p.id].size() == 5000; }));
  p.peer.Abort();
  ASSERT_TRUE(FramesUntil([&] { return ev.nils[p.id] == 1; }));
  Idle();
  EXPECT_EQ(ev.nils[p.id], 1);
  EXPECT_EQ(ev.data[p.id], Pattern(5000, 5));
}

TEST_F(SocketTest, AThrowingCallbackEndsOnlyItsOwnJob) {
  platform::LogCapture log;
  RawListener l;
  Pair a = ConnectPair(l);
  Pair b = ConnectPair(l);
  int calls = 0;
  onRead = [&](int id, const std::optional<Bytes>&) {
    ++calls;
    SocketDriver::Pump();  // from inside the pass: returns at once
    if (id == a.id) throw std::runtime_error("script broke");
  };
  ASSERT_TRUE(SocketDriver::recv(a.id, 0));
  ASSERT_TRUE(SocketDriver::recv(b.id, 0));
  a.peer.Write({1});
  b.peer.Write({2});
  ASSERT_TRUE(QueuedAtLeast(2, ReadOf({a.id, b.id})));
  SocketDriver::Pump();
  EXPECT_EQ(calls, 2) << "the job after the failing one ran in the same pass";
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "script broke"));
  Idle();
  EXPECT_EQ(calls, 2) << "no job ran twice";
  EXPECT_EQ(ev.reads[a.id] + ev.reads[b.id], 2);
}

}  // namespace
