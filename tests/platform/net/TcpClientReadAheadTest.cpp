#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "platform/JobQueue.h"
#include "platform/net/LoopbackPeer.h"
#include "platform/net/TcpClient.h"

namespace {

using nettest::Bytes;
using nettest::PumpUntil;
using platform::net::NetError;
using platform::net::TcpClient;

// A main thread that stops taking chunks stops the reading too, and every
// byte still arrives, in order, once it takes them again; repeated, since
// each stall pauses and resumes the read loop.
TEST(TcpClientReadAhead, StalledMainThreadPausesReadingWithoutLosingBytes) {
  nettest::TcpPeer peer;
  auto client = TcpClient::Create(false);
  std::optional<NetError> connected;
  client->ConnectAsync({"127.0.0.1", false}, peer.Port(), [&](const NetError& e) { connected = e; });
  ASSERT_TRUE(PumpUntil([&] { return connected.has_value() && peer.Accepted() == 1; }));
  ASSERT_FALSE(*connected);

  Bytes all;
  std::optional<NetError> end;
  client->StartReading([&](Bytes b) { all.insert(all.end(), b.begin(), b.end()); },
                       [&](const NetError& e) { end = e; });
  Bytes payload(4u << 20);
  std::iota(payload.begin(), payload.end(), 0);
  std::thread sender([&] {
    peer.Send(0, payload);
    peer.Close(0);
  });
  // On a failed assertion the sender may still be blocked: closing the
  // client ends its send.
  struct Join {
    std::shared_ptr<TcpClient> client;
    std::thread& sender;
    ~Join() {
      client->Close();
      sender.join();
    }
  } join{client, sender};

  auto& jobs = platform::MainThreadJobs();
  for (int stall = 0; stall < 3; ++stall) {
    // Let the network thread read ahead as far as it will.
    size_t before = 0;
    for (int i = 0; i < 2000 && (jobs.PendingCount() == 0 || jobs.PendingCount() != before); ++i) {
      before = jobs.PendingCount();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LT(jobs.PendingCount() * TcpClient::kReadSize, payload.size() / 4) << "read-ahead is bounded";
    size_t got = all.size();
    ASSERT_TRUE(PumpUntil([&] { return all.size() >= got + payload.size() / 8 || end.has_value(); }));
  }
  ASSERT_TRUE(PumpUntil([&] { return end.has_value(); }));
  EXPECT_FALSE(*end);
  EXPECT_EQ(all, payload);
}

}  // namespace
