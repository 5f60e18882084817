#pragma once
// A TCP echo server on 127.0.0.1: every connection gets back what it sends,
// in order, until it closes. One thread per connection.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace nettest {

class EchoPeer {
 public:
  EchoPeer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) || ::listen(fd_, 128))
      throw std::runtime_error("EchoPeer: listen failed");
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    accept_ = std::thread([this] {
      for (;;) {
        int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) return;
        std::lock_guard<std::mutex> l(mu_);
        ++accepted_;
        conns_.push_back(c);
        threads_.emplace_back([c] {
          std::vector<uint8_t> buf(65536);
          for (;;) {
            ssize_t r = ::recv(c, buf.data(), buf.size(), 0);
            if (r <= 0) break;
            for (ssize_t off = 0; off < r;) {
              ssize_t w = ::send(c, buf.data() + off, static_cast<size_t>(r - off), MSG_NOSIGNAL);
              if (w <= 0) return;
              off += w;
            }
          }
          ::shutdown(c, SHUT_WR);
        });
      }
    });
  }
  ~EchoPeer() {
    ::shutdown(fd_, SHUT_RDWR);
    accept_.join();
    ::close(fd_);
    std::vector<std::thread> threads;
    {
      std::lock_guard<std::mutex> l(mu_);
      for (int c : conns_) ::shutdown(c, SHUT_RDWR);
      threads.swap(threads_);
    }
    for (auto& t : threads) t.join();
    for (int c : conns_) ::close(c);
  }
  EchoPeer(const EchoPeer&) = delete;
  EchoPeer& operator=(const EchoPeer&) = delete;

  uint16_t Port() const { return port_; }
  int Accepted() const {
    std::lock_guard<std::mutex> l(mu_);
    return accepted_;
  }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
  std::thread accept_;
  mutable std::mutex mu_;
  int accepted_ = 0;
  std::vector<int> conns_;
  std::vector<std::thread> threads_;
};

}  // namespace nettest
