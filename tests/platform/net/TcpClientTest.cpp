#include "platform/net/TcpClient.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/net/LoopbackPeer.h"

namespace {

using nettest::Bytes;
using nettest::PumpUntil;
using platform::net::IpAddress;
using platform::net::NetError;
using platform::net::TcpClient;

std::shared_ptr<TcpClient> ConnectedClient(const nettest::TcpPeer& peer) {
  auto client = TcpClient::Create(false);
  std::optional<NetError> result;
  client->ConnectAsync({"127.0.0.1", false}, peer.Port(), [&](const NetError& e) { result = e; });
  EXPECT_FALSE(client->Connected()) << "completions run on the main thread only";
  EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
  EXPECT_FALSE(*result);
  EXPECT_TRUE(client->Connected());
  return client;
}

TEST(TcpClient, ResolvesLiteralsAndNames) {
  std::string error;
  auto v4 = platform::net::ResolveHost("127.0.0.1", error);
  ASSERT_EQ(v4.size(), 1u);
  EXPECT_FALSE(v4[0].ipv6);
  auto v6 = platform::net::ResolveHost("::1", error);
  ASSERT_EQ(v6.size(), 1u);
  EXPECT_TRUE(v6[0].ipv6);
  EXPECT_TRUE(platform::net::ResolveHost("no-such-host.invalid", error).empty());
  EXPECT_FALSE(error.empty());
}

TEST(TcpClient, ReadsArriveInFreshBoundedChunks) {
  nettest::TcpPeer peer;
  auto client = ConnectedClient(peer);
  std::vector<Bytes> chunks;
  std::optional<NetError> end;
  client->StartReading([&](Bytes b) { chunks.push_back(std::move(b)); }, [&](const NetError& e) { end = e; });
  ASSERT_TRUE(PumpUntil([&] { return peer.Accepted() == 1; }));
  Bytes payload(300000);
  std::iota(payload.begin(), payload.end(), 0);
  peer.Send(0, payload);
  peer.Close(0);
  ASSERT_TRUE(PumpUntil([&] { return end.has_value(); }));
  EXPECT_FALSE(*end) << "the peer's close is the end of the stream, not an error";
  Bytes all;
  for (auto& c : chunks) {
    EXPECT_LE(c.size(), TcpClient::kReadSize);
    EXPECT_FALSE(c.empty());
    all.insert(all.end(), c.begin(), c.end());
  }
  EXPECT_EQ(all, payload);
  EXPECT_FALSE(client->Connected());
}

TEST(TcpClient, OverlappingWritesKeepTheirOrder) {
  nettest::TcpPeer peer;
  auto client = ConnectedClient(peer);
  Bytes expected;
  int done = 0;
  for (int i = 0; i < 20; ++i) {
    Bytes part(static_cast<size_t>(1000 + i * 7919), static_cast<uint8_t>(i));
    expected.insert(expected.end(), part.begin(), part.end());
    client->WriteAsync(part, [&](const NetError& e) {
      EXPECT_FALSE(e);
      ++done;
    });
  }
  ASSERT_TRUE(PumpUntil([&] { return done == 20 && peer.Received(0).size() == expected.size(); }));
  EXPECT_EQ(peer.Received(0), expected);
}

TEST(TcpClient, CloseFailsPendingOperationsAndDropsUndeliveredData) {
  nettest::TcpPeer peer;
  auto client = ConnectedClient(peer);
  int chunks = 0;
  std::optional<NetError> end;
  client->StartReading([&](Bytes) { ++chunks; }, [&](const NetError& e) { end = e; });
  ASSERT_TRUE(PumpUntil([&] { return peer.Accepted() == 1; }));
  peer.Send(0, Bytes(50000, 1));
  client->Close();
  EXPECT_FALSE(client->Connected());
  ASSERT_TRUE(PumpUntil([&] { return end.has_value(); }));
  ASSERT_TRUE(*end) << "a closed client's read reports the cancellation";
  EXPECT_EQ(chunks, 0);
  std::optional<NetError> write;
  client->WriteAsync({1, 2, 3}, [&](const NetError& e) { write = e; });
  ASSERT_TRUE(PumpUntil([&] { return write.has_value(); }));
  EXPECT_TRUE(*write);
  ASSERT_TRUE(PumpUntil([&] { return peer.Ended(0); }));
}

TEST(TcpClient, ConnectFailureIsReported) {
  int port;
  {
    nettest::TcpPeer gone;
    port = gone.Port();
  }
  auto client = TcpClient::Create(false);
  std::optional<NetError> result;
  client->ConnectAsync({"127.0.0.1", false}, static_cast<uint16_t>(port), [&](const NetError& e) { result = e; });
  ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(*result);
  EXPECT_FALSE(client->Connected());
}

}  // namespace
