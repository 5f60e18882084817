#include "platform/net/RawSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <deque>
#include <utility>

#include "platform/net/NetworkThread.h"

namespace platform::net {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {
std::string SystemMessage(int err) { return std::system_category().message(err); }

using Work = std::function<void()>;
// The operations of the calling thread's open batch, or null.
thread_local std::vector<Work>* batch = nullptr;

// Runs `work` on the network thread, after everything this thread handed
// over before it.
void Submit(Work work) {
  if (batch) batch->push_back(std::move(work));
  else asio::post(NetworkContext(), std::move(work));
}
}  // namespace

// Network thread only, apart from construction.
struct RawSocket::Impl : std::enable_shared_from_this<RawSocket::Impl> {
  Impl() : socket(NetworkContext()), acceptor(NetworkContext()) {}
  explicit Impl(tcp::socket s) : socket(std::move(s)), acceptor(NetworkContext()) {}

  tcp::socket socket;
  tcp::acceptor acceptor;
  bool listener = false;
  int pending = 0;  // operations started and not yet completed
  bool closing = false;
  bool released = false;
  std::deque<std::pair<Bytes, std::function<void(const NetError&)>>> sends;
  Bytes scratch;  // target of the one receive in flight
  static constexpr size_t kSpareMax = 64u << 10;
  Bytes spare;  // storage of a written chunk, for the next receive's copy
  bool receiving = false;
  bool writeWaiting = false;  // the front send is queued to start

  // Takes over a descriptor made on another thread before anyone used it.
  void Adopt(int fd, bool ipv6) {
    boost::system::error_code ec;
    if (listener) acceptor.assign(tcp::v4(), fd, ec);
    else socket.assign(ipv6 ? tcp::v6() : tcp::v4(), fd, ec);
    if (ec) {
      ::close(fd);
      closing = released = true;
    }
  }

  void Release() {
    if (!closing || pending > 0 || released) return;
    released = true;
    boost::system::error_code ec;
    if (listener) acceptor.close(ec);
    else socket.close(ec);
  }

  void Shut() {
    if (closing) return;
    closing = true;
    boost::system::error_code ec;
    if (listener) {
      acceptor.cancel(ec);
    } else {
      // A send asked for before the close still goes out as far as the
      // socket takes it at once, as if its write had already started.
      if (writeWaiting && !sends.empty()) {
        socket.non_blocking(true, ec);
        if (!ec) socket.write_some(asio::buffer(sends.front().first), ec);
      }
      socket.shutdown(tcp::socket::shutdown_both, ec);
      socket.cancel(ec);
    }
    // The front send (in flight, or about to start and then dropped) ends
    // without a call; the rest never start.
    if (sends.size() > 1) sends.erase(sends.begin() + 1, sends.end());
    Release();
  }

  void Accept(std::function<void(std::shared_ptr<RawSocket>)> done) {
    if (!listener || closing) {
      done(nullptr);
      return;
    }
    ++pending;
    acceptor.async_accept([self = shared_from_this(), done = std::move(done)](
                              const boost::system::error_code& ec, tcp::socket peer) mutable {
      --self->pending;
      std::shared_ptr<RawSocket> client;
      if (!ec && !self->closing) {
        boost::system::error_code e;
        uint16_t port = peer.local_endpoint(e).port();
        int fd = peer.native_handle();
        client.reset(new RawSocket(std::make_shared<Impl>(std::move(peer)), port, fd));
      } else if (peer.is_open()) {
        boost::system::error_code e;
        peer.close(e);
      }
      done(std::move(client));
      self->Release();
    });
  }

  void Connect(tcp::endpoint ep, std::function<void(bool)> done) {
    if (listener || closing) {
      done(false);
      return;
    }
    ++pending;
    socket.async_connect(ep, [self = shared_from_this(), done = std::move(done)](const boost::system::error_code& ec) {
      --self->pending;
      bool ok = !ec && !self->closing;
      if (ok) {
        boost::system::error_code e;
        self->socket.remote_endpoint(e);
        ok = !e;
      }
      done(ok);
      self->Release();
    });
  }

  void Receive(size_t maxBytes, std::function<void(std::optional<Bytes>)> done) {
    if (listener || closing || receiving || maxBytes == 0) {
      done(std::nullopt);
      return;
    }
    // The socket's own read area, reused: the copy of what arrived is made
    // here, and the main thread gets an array it need not fill or trim.
    if (scratch.size() < maxBytes) scratch.resize(maxBytes);
    // Bytes already waiting are taken at once: no round through the reactor
    // before the completion is handed on.
    boost::system::error_code ec;
    if (!socket.non_blocking()) socket.non_blocking(true, ec);
    size_t n = ec ? 0 : socket.read_some(asio::buffer(scratch.data(), maxBytes), ec);
    if (ec != asio::error::would_block && ec != asio::error::try_again) {
      Received(ec, n, done);
      return;
    }
    receiving = true;
    ++pending;
    socket.async_read_some(asio::buffer(scratch.data(), maxBytes),
                           [self = shared_from_this(), done = std::move(done)](const boost::system::error_code& ec,
                                                                               size_t n) mutable {
                             --self->pending;
                             self->receiving = false;
                             self->Received(ec, n, done);
                             self->Release();
                           });
  }

  void Received(const boost::system::error_code& ec, size_t n, std::function<void(std::optional<Bytes>)>& done) {
    if (ec || n == 0 || closing) {
      done(std::nullopt);
      return;
    }
    Bytes out;
    if (spare.capacity() >= n) out.swap(spare);
    out.assign(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(n));
    done(std::move(out));
  }

  // A written chunk's storage carries the next receive's bytes back to the
  // thread that made it, which frees it there: a block freed on another
  // thread than its own makes the two threads contend for the allocator.
  void KeepSpare(Bytes&& chunk) {
    if (chunk.capacity() > kSpareMax || chunk.capacity() <= spare.capacity()) return;
    chunk.clear();
    spare.swap(chunk);
  }

  void Send(Bytes chunk, std::function<void(const NetError&)> done) {
    if (closing) return;
    if (listener) {
      if (done) done(SystemMessage(ENOTCONN));
      return;
    }
    sends.emplace_back(std::move(chunk), std::move(done));
    if (sends.size() > 1) return;  // the write in flight starts the next
    // The first write starts after what is already queued on the thread, so
    // a receive asked for together with this send is answered before the
    // write's system call, not behind it.
    ++pending;
    writeWaiting = true;
    asio::post(socket.get_executor(), [self = shared_from_this()] {
      --self->pending;
      self->writeWaiting = false;
      if (self->closing) self->sends.clear();
      else self->WriteFront();
      self->Release();
    });
  }

  void WriteFront() {
    ++pending;
    asio::async_write(socket, asio::buffer(sends.front().first),
                      [self = shared_from_this()](const boost::system::error_code& ec, size_t) {
                        --self->pending;
                        auto done = std::move(self->sends.front().second);
                        self->KeepSpare(std::move(self->sends.front().first));
                        self->sends.pop_front();
                        if (self->closing) {
                          self->sends.clear();
                        } else if (ec) {
                          self->sends.clear();
                          if (done) done(ec.message());
                        } else {
                          if (done) done(std::nullopt);
                          if (!self->sends.empty() && !self->closing) self->WriteFront();
                        }
                        self->Release();
                      });
  }
};

RawSocket::RawSocket(std::shared_ptr<Impl> impl, uint16_t localPort, int fd)
    : impl_(std::move(impl)), localPort_(localPort), fd_(fd) {}

RawSocket::~RawSocket() { Close(); }

std::shared_ptr<RawSocket> RawSocket::Listen(const std::string& address, uint16_t port, int backlog,
                                             std::string& error) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  if (!address.empty() && ::inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1) {
    error = "not an IPv4 address: " + address;
    return nullptr;
  }
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = SystemMessage(errno);
    return nullptr;
  }
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  socklen_t len = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, backlog) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    error = SystemMessage(errno);
    ::close(fd);
    return nullptr;
  }
  auto impl = std::make_shared<Impl>();
  impl->listener = true;
  Submit([impl, fd] { impl->Adopt(fd, false); });
  return std::shared_ptr<RawSocket>(new RawSocket(impl, ntohs(a.sin_port), fd));
}

std::shared_ptr<RawSocket> RawSocket::Open(bool ipv6, std::string& error) {
  int fd = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = SystemMessage(errno);
    return nullptr;
  }
  auto impl = std::make_shared<Impl>();
  Submit([impl, fd, ipv6] { impl->Adopt(fd, ipv6); });
  return std::shared_ptr<RawSocket>(new RawSocket(impl, 0, fd));
}

void RawSocket::AsyncAccept(std::function<void(std::shared_ptr<RawSocket>)> done) {
  Submit([impl = impl_, done = std::move(done)]() mutable { impl->Accept(std::move(done)); });
}

void RawSocket::AsyncConnect(const IpAddress& address, uint16_t port, std::function<void(bool)> done) {
  boost::system::error_code ec;
  auto addr = asio::ip::make_address(address.text, ec);
  Submit([impl = impl_, ep = tcp::endpoint(addr, port), bad = bool(ec), done = std::move(done)]() mutable {
    if (bad) done(false);
    else impl->Connect(ep, std::move(done));
  });
}

void RawSocket::AsyncReceive(size_t maxBytes, std::function<void(std::optional<Bytes>)> done) {
  Submit([impl = impl_, maxBytes, done = std::move(done)]() mutable {
    impl->Receive(maxBytes, std::move(done));
  });
}

void RawSocket::AsyncSend(Bytes chunk, std::function<void(const NetError&)> done) {
  Submit([impl = impl_, chunk = std::move(chunk), done = std::move(done)]() mutable {
    impl->Send(std::move(chunk), std::move(done));
  });
}

void RawSocket::Close() {
  Submit([impl = impl_] { impl->Shut(); });
}

RawSocket::Batch::Batch() {
  if (batch) return;  // the outer batch collects
  batch = &work_;
  owner_ = true;
}

RawSocket::Batch::~Batch() {
  if (!owner_) return;
  batch = nullptr;
  if (work_.empty()) return;
  asio::post(NetworkContext(), [work = std::move(work_)]() mutable {
    for (auto& w : work) w();
  });
}

}  // namespace platform::net
