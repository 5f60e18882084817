// The raw socket driver under churn and load: descriptors closed and reused
// while completions are on their way, and hundreds of echoed connections.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>

#include "network/EchoPeer.h"
#include "network/SocketFixture.h"

namespace {

using namespace sockettest;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// One random stream; connection c sends it from its own offset onwards, so
// every connection's bytes differ and a lost, doubled or swapped piece shows.
class Streams {
 public:
  explicit Streams(uint32_t seed) : base_(Pattern(kSize, seed)) {}
  Bytes Slice(int conn, size_t offset, size_t n) const {
    Bytes out(n);
    size_t at = (offset + static_cast<size_t>(conn) * 7919) % kSize;
    for (size_t done = 0; done < n;) {
      size_t take = std::min(n - done, kSize - at);
      std::copy_n(base_.begin() + static_cast<std::ptrdiff_t>(at), take, out.begin() + static_cast<std::ptrdiff_t>(done));
      done += take;
      at = 0;
    }
    return out;
  }
  bool Matches(int conn, size_t offset, const Bytes& got) const { return Slice(conn, offset, got.size()) == got; }

 private:
  static constexpr size_t kSize = (1u << 20) + 4099;
  Bytes base_;
};

TEST_F(SocketTest, ClosedIdsNeverSeeCompletionsOfNewConnections) {
  nettest::EchoPeer echo;
  const uint32_t seed = 20270103;
  std::mt19937 rng(seed);
  Streams streams(seed);

  struct Conn {
    int index = 0;
    size_t size = 0;  // bytes it sends, echoed back
    size_t received = 0;
    bool armed = false;  // connected, sent and receiving
    bool fdClosed = false;
  };
  std::map<int, Conn> conns;   // every id opened, by id
  std::set<int> forgotten;     // closed with close: must never hear of again
  int nextIndex = 0;
  onConnect = [&](int id, bool ok) {
    ASSERT_EQ(forgotten.count(id), 0u) << "connect of forgotten id " << id;
    Conn& c = conns.at(id);
    if (c.fdClosed) return;  // closed before it connected
    ASSERT_TRUE(ok);
    c.armed = true;
    SocketDriver::send(id, streams.Slice(c.index, 0, c.size));
    SocketDriver::recv(id, 0);
  };
  onRead = [&](int id, const std::optional<Bytes>& b) {
    ASSERT_EQ(forgotten.count(id), 0u) << "read of forgotten id " << id;
    Conn& c = conns.at(id);
    EXPECT_TRUE(c.armed) << "read on id " << id << " that never started one";
    if (!b) {
      EXPECT_TRUE(c.fdClosed) << "id " << id << " ended without being closed";
      return;
    }
    // Bytes read before the close may still be delivered, but only its own.
    EXPECT_TRUE(streams.Matches(c.index, c.received, *b)) << "foreign or reordered bytes on id " << id;
    c.received += b->size();
    SocketDriver::recv(id, 0);
  };
  auto open = [&] {
    std::uniform_int_distribution<size_t> size(1, 150000);
    Conn c;
    c.index = nextIndex++;
    c.size = size(rng);
    int id = SocketDriver::connect("127.0.0.1", echo.Port(), 0);
    ASSERT_GT(id, 0);
    conns[id] = c;
  };
  auto live = [&] {
    std::vector<int> ids;
    for (const auto& [id, c] : conns)
      if (!forgotten.count(id) && !c.fdClosed) ids.push_back(id);
    return ids;
  };

  for (int i = 0; i < 8; ++i) open();
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
    // Let some traffic flow, so closes meet receives in every state.
    std::uniform_int_distribution<int> frames(0, 6);
    for (int f = frames(rng); f > 0; --f) {
      Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    std::vector<int> ids = live();
    std::shuffle(ids.begin(), ids.end(), rng);
    const size_t closing = std::min<size_t>(ids.size(), 1 + rng() % 4);
    for (size_t k = 0; k < closing; ++k) {
      if (rng() % 2) {
        conns[ids[k]].fdClosed = true;
        SocketDriver::closefd(ids[k]);
      } else {
        forgotten.insert(ids[k]);
        SocketDriver::close(ids[k]);
      }
    }
    // New sockets at once: the lowest free descriptor numbers.
    for (size_t k = 0; k < closing; ++k) open();
  }
  auto settled = [&] {
    for (const auto& [id, c] : conns) {
      if (forgotten.count(id)) continue;
      if (c.fdClosed ? ev.nils[id] != (c.armed ? 1 : 0) : c.received != c.size) return false;
    }
    return true;
  };
  ASSERT_TRUE(FramesUntil(settled));
  Idle();
  for (const auto& [id, c] : conns) {
    if (forgotten.count(id)) continue;
    if (c.fdClosed) {
      EXPECT_EQ(ev.nils[id], c.armed ? 1 : 0) << "id " << id;
    } else {
      EXPECT_EQ(c.received, c.size) << "id " << id;
      EXPECT_EQ(ev.nils.count(id), 0u) << "id " << id;
    }
  }
}

// Raises the soft descriptor limit to at least n; false when it cannot.
bool AllowDescriptors(rlim_t n) {
  rlimit r{};
  if (::getrlimit(RLIMIT_NOFILE, &r) != 0) return false;
  if (r.rlim_cur >= n) return true;
  if (r.rlim_max != RLIM_INFINITY && r.rlim_max < n) return false;
  r.rlim_cur = n;
  return ::setrlimit(RLIMIT_NOFILE, &r) == 0;
}

TEST_F(SocketTest, FiveHundredConnectionsEchoEveryByteOnceAndInOrder) {
  constexpr int kConns = 500;
  const size_t kVolume = kSanitized ? (100u << 10) : (1u << 20);
  constexpr size_t kPiece = 64u << 10;
  constexpr size_t kWindow = 256u << 10;
  if (!AllowDescriptors(4096)) GTEST_SKIP() << "the descriptor limit is too low for 1000 sockets";
  // Counted with the listener open: the network thread's own descriptors
  // come with its first socket and stay.
  int listener = SocketDriver::listen("127.0.0.1", 0);
  ASSERT_GT(listener, 0);
  Idle();  // sockets of an earlier test in this process go first
  const int descriptorsBefore = OpenDescriptors() - 1;
  Streams streams(7);

  struct Client {
    int index = 0;
    size_t sent = 0;
    size_t received = 0;
  };
  std::map<int, Client> clients;
  std::set<int> servers;
  int serverEnds = 0, clientsDone = 0, progress = 0;
  auto topUp = [&](int id, Client& c) {
    while (c.sent < kVolume && c.sent - c.received < kWindow) {
      size_t n = std::min(kPiece, kVolume - c.sent);
      ASSERT_TRUE(SocketDriver::send(id, streams.Slice(c.index, c.sent, n)));
      c.sent += n;
    }
  };
  onAccept = [&](int, int id) {
    servers.insert(id);
    SocketDriver::recv(id, 0);
  };
  onConnect = [&](int id, bool ok) {
    ASSERT_TRUE(ok) << "id " << id;
    topUp(id, clients.at(id));
    SocketDriver::recv(id, 0);
  };
  onRead = [&](int id, const std::optional<Bytes>& b) {
    ++progress;
    if (servers.count(id)) {  // the echo side
      if (b) {
        SocketDriver::send(id, *b);
        SocketDriver::recv(id, 0);
      } else {
        ++serverEnds;
        SocketDriver::close(id);
      }
      return;
    }
    Client& c = clients.at(id);
    ASSERT_TRUE(b) << "client " << id << " lost its connection";
    ASSERT_TRUE(streams.Matches(c.index, c.received, *b)) << "client " << id << " at " << c.received;
    c.received += b->size();
    ASSERT_LE(c.received, kVolume);
    if (c.received == kVolume) {
      ++clientsDone;
      SocketDriver::close(id);
      return;
    }
    topUp(id, c);
    SocketDriver::recv(id, 0);
  };

  for (int i = 0; i < kConns; ++i) {
    int id = SocketDriver::connect("127.0.0.1", PortOf(listener), 0);
    ASSERT_GT(id, 0);
    clients[id].index = i;
  }
  // Frames as fast as there is work; a guard against a hang, not a timer.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(100);
  while ((clientsDone < kConns || serverEnds < kConns) && std::chrono::steady_clock::now() < deadline &&
         !HasFatalFailure()) {
    int before = progress;
    Frame();
    if (progress == before) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_EQ(clientsDone, kConns);
  ASSERT_EQ(serverEnds, kConns);
  EXPECT_EQ(ev.accepts.size(), static_cast<size_t>(kConns));
  EXPECT_EQ(ev.connects.size(), static_cast<size_t>(kConns));
  for (const auto& [id, oks] : ev.connects) EXPECT_EQ(oks, std::vector<bool>{true}) << "id " << id;
  for (int id : servers) EXPECT_EQ(ev.nils[id], 1) << "server side " << id;

  SocketDriver::close(listener);
  EXPECT_TRUE(SocketContext::CTX_MAP.empty());
  EXPECT_TRUE(FramesUntil([&] { return OpenDescriptors() <= descriptorsBefore; }))
      << OpenDescriptors() << " descriptors open, " << descriptorsBefore << " before";
}

}  // namespace
