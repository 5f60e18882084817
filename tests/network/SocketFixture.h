#pragma once
// Drives Quor::SocketDriver the way a game does: the driver component on a
// runtime, frames ticked by the test, and native callbacks that record
// every event per id.

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "network/JobAccept.h"
#include "network/JobRead.h"
#include "network/SocketContext.h"
#include "network/SocketDriver.h"
#include "platform/Runtime.h"
#include "platform/net/RawSocket.h"

namespace sockettest {

using Bytes = std::vector<uint8_t>;
using Quor::SocketContext;
using Quor::SocketDriver;

// Open descriptors of this process.
inline int OpenDescriptors() {
  int n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') ++n;
    ::closedir(d);
  }
  return n - 1;  // the directory's own
}

// Bytes waiting in the receive buffer of a socket.
inline int Waiting(int fd) {
  int n = 0;
  return ::ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

inline Bytes Pattern(size_t n, uint32_t seed) {
  Bytes b(n);
  uint32_t x = seed * 2654435761u + 1;
  for (auto& c : b) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<uint8_t>(x >> 24);
  }
  return b;
}

// A blocking client or server end written with plain POSIX calls.
struct RawEnd {
  int fd = -1;
  RawEnd() = default;
  explicit RawEnd(int f) : fd(f) {}
  RawEnd(RawEnd&& o) noexcept : fd(o.fd) { o.fd = -1; }
  RawEnd& operator=(RawEnd&& o) noexcept {
    std::swap(fd, o.fd);
    return *this;
  }
  ~RawEnd() {
    if (fd >= 0) ::close(fd);
  }
  static RawEnd ConnectTo(uint16_t port) {
    RawEnd e(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(e.fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) e.Reset();
    return e;
  }
  void Reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  void Write(const Bytes& b) const {
    for (size_t off = 0; off < b.size();) {
      ssize_t w = ::send(fd, b.data() + off, b.size() - off, MSG_NOSIGNAL);
      if (w <= 0) return;
      off += static_cast<size_t>(w);
    }
  }
  // Closes with a reset instead of an orderly end.
  void Abort() {
    linger l{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    Reset();
  }
};

// A listener the test accepts from by hand.
struct RawListener {
  int fd = -1;
  uint16_t port = 0;
  explicit RawListener(int backlog = 16) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, backlog);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~RawListener() { ::close(fd); }
  RawEnd Accept() const { return RawEnd(::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)); }
};

// A port nothing listens on.
inline uint16_t ClosedPort() {
  RawListener l;
  return l.port;
}

struct Events {
  std::vector<std::pair<int, int>> accepts;
  std::map<int, std::vector<bool>> connects;
  std::map<int, Bytes> data;
  std::map<int, int> reads;  // ON_READ calls with bytes
  std::map<int, int> nils;   // ON_READ calls without
  std::vector<int> readOrder;
};

class SocketTest : public ::testing::Test {
 protected:
  SocketTest() {
    driver = SocketDriver::Inst();
    SocketDriver::ON_ACCEPT = [this](int l, int n) {
      ev.accepts.emplace_back(l, n);
      if (onAccept) onAccept(l, n);
    };
    SocketDriver::ON_CONNECT = [this](int id, bool ok) {
      ev.connects[id].push_back(ok);
      if (onConnect) onConnect(id, ok);
    };
    SocketDriver::ON_READ = [this](int id, const std::optional<Bytes>& b) {
      ev.readOrder.push_back(id);
      if (b) {
        ++ev.reads[id];
        ev.data[id].insert(ev.data[id].end(), b->begin(), b->end());
      } else {
        ++ev.nils[id];
      }
      if (onRead) onRead(id, b);
    };
  }
  ~SocketTest() override {
    std::vector<int> ids;
    for (const auto& [id, ctx] : SocketContext::CTX_MAP) ids.push_back(id);
    for (int id : ids) SocketDriver::close(id);
    SocketDriver::ON_ACCEPT = nullptr;
    SocketDriver::ON_CONNECT = nullptr;
    SocketDriver::ON_READ = nullptr;
    Idle(5);
  }

  // One frame; real time gains realDt.
  void Frame(double realDt = 0.0) { rt.Tick(0.016f, realDt); }
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames; ++i) {
      Frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
  }
  // A few frames with time for the network thread in between.
  void Idle(int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Waits until the network thread has queued `n` jobs that `match`
  // (a test's own, not those of sockets an earlier test closed).
  bool QueuedAtLeast(size_t n, const std::function<bool(const Quor::SocketJob&)>& match) {
    for (int i = 0; i < 20000; ++i) {
      size_t found = 0;
      {
        std::lock_guard<std::mutex> lock(SocketDriver::LOCK);
        for (const auto& job : SocketDriver::FRONT) found += match(*job) ? 1 : 0;
      }
      if (found >= n) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
  }
  static std::function<bool(const Quor::SocketJob&)> ReadOf(std::vector<int> ids) {
    return [ids](const Quor::SocketJob& j) {
      auto* r = dynamic_cast<const Quor::JobRead*>(&j);
      return r && std::find(ids.begin(), ids.end(), r->id) != ids.end();
    };
  }
  static std::shared_ptr<SocketContext> Ctx(int id) { return SocketContext::Find(id); }
  static uint16_t PortOf(int listenId) { return Ctx(listenId)->fd->LocalPort(); }

  // A driver client connected to a listener the test accepts from.
  struct Pair {
    int id = 0;
    RawEnd peer;
  };
  Pair ConnectPair(const RawListener& l) {
    Pair p;
    p.id = SocketDriver::connect("127.0.0.1", l.port, 0);
    p.peer = l.Accept();
    EXPECT_TRUE(FramesUntil([&] { return !ev.connects[p.id].empty(); }));
    return p;
  }

  platform::Runtime rt;
  std::shared_ptr<SocketDriver> driver;
  Events ev;
  std::function<void(int, int)> onAccept;
  std::function<void(int, bool)> onConnect;
  std::function<void(int, const std::optional<Bytes>&)> onRead;
};

}  // namespace sockettest
