#pragma once
// A WebSocket peer on 127.0.0.1 (Boost.Beast, blocking, a thread per
// connection): echoes every message back and records it; can close.

#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

class WsPeer {
 public:
  using Bytes = std::vector<uint8_t>;

  WsPeer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
    port_ = acceptor_.local_endpoint().port();
    thread_ = std::thread([this] { AcceptLoop(); });
  }
  ~WsPeer() {
    boost::system::error_code ec;
    // Wakes the blocking accept; closing alone does not.
    ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
    thread_.join();
    acceptor_.close(ec);
    std::vector<std::shared_ptr<Conn>> conns;
    {
      std::lock_guard<std::mutex> l(mu_);
      conns = conns_;
    }
    for (auto& c : conns) {
      // Through a descriptor of its own: the serving thread may be closing
      // the socket object at this moment.
      ::shutdown(c->wake, SHUT_RDWR);
      c->thread.join();
      ::close(c->wake);
    }
  }
  uint16_t Port() const { return port_; }
  std::string Url(const std::string& path = "/game") const {
    return "ws://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<Bytes> Messages() const {
    std::lock_guard<std::mutex> l(mu_);
    return messages_;
  }
  std::vector<bool> BinaryFlags() const {
    std::lock_guard<std::mutex> l(mu_);
    return binary_;
  }
  std::string Target() const {
    std::lock_guard<std::mutex> l(mu_);
    return target_;
  }
  int Accepted() const {
    std::lock_guard<std::mutex> l(mu_);
    return static_cast<int>(conns_.size());
  }
  int Closed() const {
    std::lock_guard<std::mutex> l(mu_);
    return closed_;
  }

 private:
  struct Conn {
    explicit Conn(boost::asio::ip::tcp::socket s) : wake(::dup(s.native_handle())), ws(std::move(s)) {}
    int wake;  // the same socket, for waking a blocked read from another thread
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws;
    std::thread thread;
  };
  void AcceptLoop() {
    for (;;) {
      boost::system::error_code ec;
      boost::asio::ip::tcp::socket s(io_);
      acceptor_.accept(s, ec);
      if (ec) return;
      auto c = std::make_shared<Conn>(std::move(s));
      std::lock_guard<std::mutex> l(mu_);
      conns_.push_back(c);
      c->thread = std::thread([this, c] { Serve(*c); });
    }
  }
  void Serve(Conn& c) {
    boost::system::error_code ec;
    boost::beast::http::request<boost::beast::http::string_body> req;
    boost::beast::flat_buffer hb;
    boost::beast::http::read(c.ws.next_layer(), hb, req, ec);
    if (ec) return;
    {
      std::lock_guard<std::mutex> l(mu_);
      target_ = std::string(req.target());
    }
    c.ws.accept(req, ec);
    if (ec) return;
    for (;;) {
      boost::beast::flat_buffer buf;
      c.ws.read(buf, ec);
      if (ec) break;
      auto d = buf.data();
      const uint8_t* p = static_cast<const uint8_t*>(d.data());
      Bytes msg(p, p + d.size());
      {
        std::lock_guard<std::mutex> l(mu_);
        messages_.push_back(msg);
        binary_.push_back(c.ws.got_binary());
      }
      c.ws.binary(true);
      c.ws.write(boost::asio::buffer(msg), ec);
      if (ec) break;
    }
    std::lock_guard<std::mutex> l(mu_);
    ++closed_;
  }

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  uint16_t port_ = 0;
  std::thread thread_;
  mutable std::mutex mu_;
  std::vector<std::shared_ptr<Conn>> conns_;
  std::vector<Bytes> messages_;
  std::vector<bool> binary_;
  std::string target_;
  int closed_ = 0;
};

}  // namespace nettest
