// A long two-way stream through the game server with the connection cut at
// seeded random points: every cut resumes the session, and both sides get
// every byte exactly once, in order.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "network/GameServer.h"
#include "network/ScriptClient.h"
#include "platform/net/LoopbackPeer.h"
#include "platform/JobQueue.h"
#include "platform/Log.h"

namespace {

using gametest::GameServer;
using nettest::Bytes;
using nettest::ScriptClient;

uint8_t Pattern(uint64_t i, uint64_t direction) {
  uint64_t x = i * 0x9E3779B97F4A7C15ull + direction;
  x ^= x >> 29;
  return static_cast<uint8_t>((x * 0xBF58476D1CE4E5B9ull) >> 56);
}

struct Cut {
  bool serverToClient;
  int64_t after;
};

TEST(StreamFault, HundredCutsLoseNothing) {
  constexpr int64_t kTotal = 4 << 20;
  constexpr int kCuts = 100;
  std::mt19937_64 rng(20261226);
  std::vector<Cut> cuts;
  for (int i = 0; i < kCuts; ++i) cuts.push_back({(rng() & 1) != 0, static_cast<int64_t>(1 + rng() % 20000)});
  // How far each side's application may send: each cut gets enough traffic in
  // its direction to fire, and the stream is spread over all the cuts.
  std::atomic<int64_t> clientGate{0}, serverGate{0};
  platform::LogCapture quiet;

  GameServer server;
  std::atomic<int64_t> serverGot{0};
  std::atomic<bool> serverMismatch{false};
  server.OnData = [&](uint64_t, const Bytes& d) {
    int64_t pos = serverGot.load();
    for (size_t k = 0; k < d.size(); ++k)
      if (d[k] != Pattern(static_cast<uint64_t>(pos) + k, 1)) serverMismatch = true;
    serverGot += static_cast<int64_t>(d.size());
  };

  ScriptClient client;
  int64_t clientGot = 0;
  bool clientMismatch = false;
  std::atomic<int64_t> clientGotShared{0};
  client.also = [&](const Oskrel::NetworkManager::DispatchValue& v) {
    if (std::holds_alternative<bool>(v) && !std::get<bool>(v)) {
      EXPECT_TRUE(client.net.Reconnect());
    } else if (std::holds_alternative<Bytes>(v)) {
      const Bytes& d = std::get<Bytes>(v);
      for (size_t k = 0; k < d.size(); ++k)
        if (d[k] != Pattern(static_cast<uint64_t>(clientGot) + k, 2)) clientMismatch = true;
      clientGot += static_cast<int64_t>(d.size());
      clientGotShared = clientGot;
    }
  };
  client.received.reserve(kTotal);
  ASSERT_TRUE(client.net.Connect("127.0.0.1", server.Port(), "fault-test"));
  ASSERT_TRUE(nettest::PumpUntil([&] { return server.Accepted() == 1; }));
  const uint64_t session = server.LastSession();

  // The server's side of the application: paced so that its unacknowledged
  // tail stays short, as a real game's would.
  std::atomic<bool> stop{false};
  std::atomic<int64_t> serverSent{0};
  std::thread serverApp([&] {
    std::mt19937 r(7);
    int64_t sent = 0;
    while (sent < kTotal && !stop) {
      if (sent - clientGotShared.load() > 64 * 1024 || sent >= serverGate.load()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        continue;
      }
      int64_t n = std::min<int64_t>({kTotal - sent, serverGate.load() - sent, static_cast<int64_t>(1 + r() % 8192)});
      Bytes chunk(static_cast<size_t>(n));
      for (int64_t k = 0; k < n; ++k) chunk[static_cast<size_t>(k)] = Pattern(static_cast<uint64_t>(sent + k), 2);
      server.Send(session, chunk);
      sent += n;
      serverSent = sent;
    }
  });

  std::mt19937 r(11);
  int64_t clientSent = 0;
  int armed = 0;
  bool complete = false;
  // A safety net well inside the runner's timeout: a stall fails with the
  // state it stalled in instead of being killed without a word.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool timedOut = false;
  while (!complete) {
    if (std::chrono::steady_clock::now() > deadline) {
      timedOut = true;
      break;
    }
    size_t ran = platform::MainThreadJobs().RunPending();
    // Arm the next cut once the previous one has been resumed.
    if (armed < kCuts && server.Resumed() == armed) {
      const Cut& cut = cuts[armed];
      if (cut.serverToClient) server.CutAfterSent(cut.after);
      else server.CutAfterReceived(cut.after);
      clientGate = clientSent + (cut.serverToClient ? 16384 : cut.after + 8192);
      serverGate = serverSent + (cut.serverToClient ? cut.after + 8192 : 16384);
      ++armed;
    } else if (armed == kCuts && server.Resumed() == kCuts) {
      clientGate = kTotal;
      serverGate = kTotal;
    }
    // The client's side: short sends, paced by what the server has taken.
    if (clientSent < std::min(kTotal, clientGate.load()) && clientSent - serverGot.load() <= 32 * 1024) {
      int64_t n = std::min<int64_t>({kTotal - clientSent, clientGate.load() - clientSent, static_cast<int64_t>(1 + r() % 4096)});
      Bytes chunk(static_cast<size_t>(n));
      for (int64_t k = 0; k < n; ++k) chunk[static_cast<size_t>(k)] = Pattern(static_cast<uint64_t>(clientSent + k), 1);
      client.net.Send(chunk);
      clientSent += n;
    } else if (ran == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    complete = clientGot == kTotal && serverGot == kTotal && server.Resumed() == kCuts;
  }
  stop = true;
  serverApp.join();

  EXPECT_FALSE(timedOut) << "stalled for 60 s";
  EXPECT_TRUE(complete) << "client sent " << clientSent << " (gate " << clientGate << "), got " << clientGot
                        << "; server sent " << serverSent << " (gate " << serverGate << "), got " << serverGot
                        << "; resumed " << server.Resumed() << " of " << armed << " armed";
  EXPECT_FALSE(clientMismatch);
  EXPECT_FALSE(serverMismatch);
  EXPECT_EQ(clientGot, kTotal);
  EXPECT_EQ(serverGot.load(), kTotal);
  EXPECT_EQ(server.Accepted(), 1) << "one session throughout";
  EXPECT_EQ(server.Resumed(), kCuts);
  EXPECT_EQ(server.Refused(), 0);
  EXPECT_EQ(client.Count("()"), 0);
  EXPECT_EQ(client.Count("false"), kCuts);
}

}  // namespace
