// The driver's raw socket on the network thread: completions run there, a
// close fails what is pending and gives the descriptor back only after.
#include "platform/net/RawSocket.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using platform::net::RawSocket;

bool Open(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

bool EventuallyClosed(int fd) {
  for (int i = 0; i < 2000; ++i) {
    if (!Open(fd)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

template <class T>
T Wait(std::future<T>& f) {
  EXPECT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  return f.get();
}

struct Connected {
  std::shared_ptr<RawSocket> listener, client, server;
};

Connected Connect() {
  Connected c;
  std::string error;
  c.listener = RawSocket::Listen("127.0.0.1", 0, 16, error);
  EXPECT_NE(c.listener, nullptr) << error;
  c.client = RawSocket::Open(false, error);
  std::promise<std::shared_ptr<RawSocket>> accepted;
  std::promise<bool> connected;
  auto a = accepted.get_future();
  auto b = connected.get_future();
  c.listener->AsyncAccept([&](std::shared_ptr<RawSocket> s) { accepted.set_value(std::move(s)); });
  c.client->AsyncConnect({"127.0.0.1", false}, c.listener->LocalPort(), [&](bool ok) { connected.set_value(ok); });
  c.server = Wait(a);
  EXPECT_TRUE(Wait(b));
  EXPECT_NE(c.server, nullptr);
  return c;
}

TEST(RawSocket, CloseFailsAPendingReceiveAndReleasesTheDescriptorAfterIt) {
  Connected c = Connect();
  const int fd = c.client->NativeHandle();
  std::promise<std::pair<bool, bool>> done;  // (got bytes, descriptor still open)
  auto f = done.get_future();
  c.client->AsyncReceive(64, [&, fd](std::optional<RawSocket::Bytes> b) {
    done.set_value({b.has_value(), Open(fd)});
  });
  c.client->Close();
  auto [gotBytes, openInside] = Wait(f);
  EXPECT_FALSE(gotBytes);
  EXPECT_TRUE(openInside) << "the descriptor outlives the pending completion";
  EXPECT_TRUE(EventuallyClosed(fd));

  // The other end sees the shutdown; a receive after the close fails at once.
  uint8_t byte;
  EXPECT_EQ(::recv(c.server->NativeHandle(), &byte, 1, 0), 0);
  std::promise<bool> again;
  auto g = again.get_future();
  c.client->AsyncReceive(64, [&](std::optional<RawSocket::Bytes> b) { again.set_value(b.has_value()); });
  EXPECT_FALSE(Wait(g));
}

TEST(RawSocket, SendsArriveWholeInOrderAndReceivesTakeAtMostTheBuffer) {
  Connected c = Connect();
  RawSocket::Bytes big(5u << 20);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7 + (i >> 12));
  std::promise<void> sent;
  auto s = sent.get_future();
  c.client->AsyncSend(big, [](const platform::net::NetError& e) { EXPECT_FALSE(e) << *e; });
  c.client->AsyncSend({1, 2, 3}, [&](const platform::net::NetError& e) {
    EXPECT_FALSE(e);
    sent.set_value();
  });
  RawSocket::Bytes got;
  while (got.size() < big.size() + 3) {
    std::promise<std::optional<RawSocket::Bytes>> p;
    auto f = p.get_future();
    c.server->AsyncReceive(4096, [&](std::optional<RawSocket::Bytes> b) { p.set_value(std::move(b)); });
    auto b = Wait(f);
    ASSERT_TRUE(b);
    ASSERT_LE(b->size(), 4096u);
    got.insert(got.end(), b->begin(), b->end());
  }
  Wait(s);
  big.insert(big.end(), {1, 2, 3});
  EXPECT_TRUE(got == big);
}

TEST(RawSocket, ListenerStopsAcceptingWhenClosedAndRefusesBadAddresses) {
  std::string error;
  auto listener = RawSocket::Listen("127.0.0.1", 0, 16, error);
  ASSERT_NE(listener, nullptr) << error;
  EXPECT_EQ(RawSocket::Listen("127.0.0.1", listener->LocalPort(), 16, error), nullptr);
  EXPECT_FALSE(error.empty()) << "the port is in use";
  EXPECT_EQ(RawSocket::Listen("not-an-address", 0, 16, error), nullptr);

  const int fd = listener->NativeHandle();
  std::promise<bool> accepted;
  auto f = accepted.get_future();
  listener->AsyncAccept([&](std::shared_ptr<RawSocket> s) { accepted.set_value(s != nullptr); });
  listener->Close();
  EXPECT_FALSE(Wait(f)) << "the pending accept fails";
  EXPECT_TRUE(EventuallyClosed(fd));
}

TEST(RawSocket, ASendJustBeforeCloseStillReachesThePeer) {
  Connected c = Connect();
  const int fd = c.client->NativeHandle();
  const RawSocket::Bytes hello{'b', 'y', 'e', '\n'};
  c.client->AsyncSend(hello, nullptr);
  c.client->Close();

  RawSocket::Bytes got;
  uint8_t buf[64];
  for (ssize_t r; (r = ::recv(c.server->NativeHandle(), buf, sizeof buf, 0)) > 0;) got.insert(got.end(), buf, buf + r);
  EXPECT_EQ(got, hello);
  EXPECT_TRUE(EventuallyClosed(fd));
}

// Receives reuse the storage of written chunks: what they hand over must be
// exactly the new bytes, whatever the sizes of the chunk and the reply.
TEST(RawSocket, ReceivesAfterSendsCarryExactlyTheNewBytes) {
  struct Case {
    size_t sent, reply;
  };
  const Case cases[] = {{1000, 10}, {1000, 1000}, {1000, 3000}, {70000, 500}, {65536, 65536}};
  Connected c = Connect();
  uint8_t seed = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.sent << " sent, " << k.reply << " in reply");
    const RawSocket::Bytes out(k.sent, seed++);
    std::promise<void> written;
    auto w = written.get_future();
    c.client->AsyncSend(out, [&](const platform::net::NetError& e) {
      EXPECT_FALSE(e);
      written.set_value();
    });
    Wait(w);
    std::vector<uint8_t> drain(k.sent);
    ASSERT_EQ(::recv(c.server->NativeHandle(), drain.data(), drain.size(), MSG_WAITALL), ssize_t(k.sent));

    RawSocket::Bytes reply(k.reply);
    for (size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<uint8_t>(i * 13 + seed);
    ASSERT_EQ(::send(c.server->NativeHandle(), reply.data(), reply.size(), 0), ssize_t(k.reply));
    RawSocket::Bytes got;
    while (got.size() < reply.size()) {
      std::promise<std::optional<RawSocket::Bytes>> p;
      auto f = p.get_future();
      c.client->AsyncReceive(4096, [&](std::optional<RawSocket::Bytes> b) { p.set_value(std::move(b)); });
      auto b = Wait(f);
      ASSERT_TRUE(b);
      ASSERT_LE(b->size(), 4096u);
      got.insert(got.end(), b->begin(), b->end());
    }
    EXPECT_TRUE(got == reply);
  }
}

TEST(RawSocket, ABatchHandsOverItsOperationsInOrderWhenTheOutermostCloses) {
  Connected c = Connect();
  const int peer = c.server->NativeHandle();
  std::promise<std::optional<RawSocket::Bytes>> received;
  auto r = received.get_future();
  {
    RawSocket::Batch outer;
    c.client->AsyncSend({1, 2}, nullptr);
    c.client->AsyncSend({3}, nullptr);
    {
      RawSocket::Batch inner;
      c.client->AsyncSend({4, 5}, nullptr);
      c.client->AsyncReceive(64, [&](std::optional<RawSocket::Bytes> b) { received.set_value(std::move(b)); });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int waiting = -1;
    ::ioctl(peer, FIONREAD, &waiting);
    EXPECT_EQ(waiting, 0) << "nothing leaves before the outer batch closes";
  }
  uint8_t buf[5];
  ASSERT_EQ(::recv(peer, buf, sizeof buf, MSG_WAITALL), 5);
  EXPECT_EQ(RawSocket::Bytes(buf, buf + 5), (RawSocket::Bytes{1, 2, 3, 4, 5}));
  ASSERT_EQ(::send(peer, "ok", 2, 0), 2);
  auto b = Wait(r);
  ASSERT_TRUE(b);
  EXPECT_EQ(*b, (RawSocket::Bytes{'o', 'k'}));
}

}  // namespace
