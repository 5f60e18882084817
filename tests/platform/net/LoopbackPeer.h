#pragma once
// A plain TCP peer on 127.0.0.1 for connection tests: accepts any number of
// connections, records what each one receives, sends and closes on demand.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/JobQueue.h"

namespace nettest {

using Bytes = std::vector<uint8_t>;

// Runs the main-thread jobs until `done` holds; false when the bound ran out.
inline bool PumpUntil(const std::function<bool()>& done, int maxRounds = 20000) {
  for (int i = 0; i < maxRounds; ++i) {
    platform::MainThreadJobs().RunPending();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A few rounds of delivery, to show that nothing more arrives.
inline void PumpIdle(int rounds = 50) {
  for (int i = 0; i < rounds; ++i) {
    platform::MainThreadJobs().RunPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

class TcpPeer {
 public:
  TcpPeer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) || ::listen(fd_, 16))
      throw std::runtime_error("TcpPeer: listen failed");
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    accept_ = std::thread([this] {
      for (;;) {
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        auto conn = std::make_shared<Conn>();
        conn->fd = c;
        std::lock_guard<std::mutex> l(mu_);
        conns_.push_back(conn);
        conn->reader = std::thread([this, conn] {
          uint8_t buf[65536];
          for (;;) {
            ssize_t r = ::recv(conn->fd, buf, sizeof buf, 0);
            std::lock_guard<std::mutex> l2(mu_);
            if (r <= 0) {
              conn->ended = true;
              return;
            }
            conn->received.insert(conn->received.end(), buf, buf + r);
          }
        });
      }
    });
  }
  ~TcpPeer() {
    ::shutdown(fd_, SHUT_RDWR);
    accept_.join();
    ::close(fd_);
    for (auto& c : Snapshot()) {
      ::shutdown(c->fd, SHUT_RDWR);
      c->reader.join();
      ::close(c->fd);
    }
  }
  uint16_t Port() const { return port_; }
  int Accepted() const {
    std::lock_guard<std::mutex> l(mu_);
    return static_cast<int>(conns_.size());
  }
  Bytes Received(int i) const {
    std::lock_guard<std::mutex> l(mu_);
    return i < static_cast<int>(conns_.size()) ? conns_[i]->received : Bytes{};
  }
  bool Ended(int i) const {
    std::lock_guard<std::mutex> l(mu_);
    return i < static_cast<int>(conns_.size()) && conns_[i]->ended;
  }
  void Send(int i, const Bytes& data) {
    int fd = Snapshot().at(i)->fd;
    size_t off = 0;
    while (off < data.size()) {
      ssize_t w = ::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
      if (w <= 0) return;
      off += static_cast<size_t>(w);
    }
  }
  // Half-close: the client reads the end of the stream.
  void Close(int i) { ::shutdown(Snapshot().at(i)->fd, SHUT_WR); }

 private:
  struct Conn {
    int fd = -1;
    std::thread reader;
    Bytes received;
    bool ended = false;
  };
  std::vector<std::shared_ptr<Conn>> Snapshot() const {
    std::lock_guard<std::mutex> l(mu_);
    return conns_;
  }
  int fd_ = -1;
  uint16_t port_ = 0;
  std::thread accept_;
  mutable std::mutex mu_;
  std::vector<std::shared_ptr<Conn>> conns_;
};

}  // namespace nettest
