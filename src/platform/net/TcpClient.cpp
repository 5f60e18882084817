#include "platform/net/TcpClient.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <array>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <deque>

#include "platform/JobQueue.h"
#include "platform/net/NetworkThread.h"

namespace platform::net {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {
// Chunks read ahead of the main thread before reading pauses.
constexpr int kMaxUndelivered = 32;

std::string CanceledMessage() {
  return asio::error::make_error_code(asio::error::operation_aborted).message();
}

void SetTimeout(int fd, int option, int ms) {
  timeval tv{ms / 1000, (ms % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
}
}  // namespace

struct TcpClient::Impl : std::enable_shared_from_this<TcpClient::Impl> {
  Impl(bool v6, Options o) : ipv6(v6), options(o), socket(NetworkContext()) {}

  bool ipv6;
  Options options;

  // Network thread only.
  tcp::socket socket;
  std::array<uint8_t, kReadSize> readBuffer{};
  bool readPaused = false;
  bool readStopped = false;
  std::deque<std::pair<std::vector<uint8_t>, std::function<void(const NetError&)>>> writes;

  // Both threads: chunks posted and not yet taken by the main thread. Only
  // the step down from the limit wakes the network thread, so a steady
  // stream costs the main thread no wake-up per chunk.
  std::atomic<int> undelivered{0};

  // Main thread only.
  bool closed = false;
  bool connected = false;
  bool readEnded = false;
  std::function<void(std::vector<uint8_t>)> onData;
  std::function<void(const NetError&)> onEnd;

  void OpenAndConnect(tcp::endpoint ep, std::function<void(const NetError&)> done) {
    boost::system::error_code ec;
    socket.open(ipv6 ? tcp::v6() : tcp::v4(), ec);
    if (!ec) {
      socket.set_option(asio::socket_base::send_buffer_size(options.sendBufferSize), ec);
      socket.set_option(asio::socket_base::receive_buffer_size(options.receiveBufferSize), ec);
      socket.set_option(tcp::no_delay(options.noDelay), ec);
      SetTimeout(socket.native_handle(), SO_SNDTIMEO, options.sendTimeoutMs);
      SetTimeout(socket.native_handle(), SO_RCVTIMEO, options.receiveTimeoutMs);
      ec = {};
    }
    if (ec) {
      PostConnectResult(ec, std::move(done));
      return;
    }
    socket.async_connect(ep, [self = shared_from_this(), done = std::move(done)](
                                 const boost::system::error_code& e) mutable {
      self->PostConnectResult(e, std::move(done));
    });
  }

  void PostConnectResult(boost::system::error_code ec, std::function<void(const NetError&)> done) {
    MainThreadJobs().Post([self = shared_from_this(), ec, done = std::move(done)] {
      NetError err;
      if (ec) err = ec.message();
      else if (self->closed) err = CanceledMessage();
      self->connected = !err;
      if (done) done(err);
    });
  }

  void ReadNext() {
    if (readStopped) return;
    if (undelivered.load() >= kMaxUndelivered) {
      readPaused = true;
      return;
    }
    socket.async_read_some(asio::buffer(readBuffer), [self = shared_from_this()](
                                                         const boost::system::error_code& ec, size_t n) {
      if (ec) {
        self->readStopped = true;
        NetError err;
        if (ec != asio::error::eof) err = ec.message();
        MainThreadJobs().Post([self, err] { self->DeliverEnd(err); });
        return;
      }
      std::vector<uint8_t> chunk(self->readBuffer.begin(), self->readBuffer.begin() + n);
      self->undelivered.fetch_add(1);
      MainThreadJobs().Post([self, chunk = std::move(chunk)]() mutable { self->DeliverChunk(std::move(chunk)); });
      self->ReadNext();
    });
  }

  void DeliverChunk(std::vector<uint8_t> chunk) {
    // Reading pauses only at the limit, after which this step is still to
    // come, so a paused read always gets its wake-up.
    if (undelivered.fetch_sub(1) == kMaxUndelivered) {
      asio::post(NetworkContext(), [self = shared_from_this()] {
        if (self->readPaused) {
          self->readPaused = false;
          self->ReadNext();
        }
      });
    }
    if (readEnded) return;
    if (closed) {
      DeliverEnd(CanceledMessage());
      return;
    }
    if (onData) onData(std::move(chunk));
  }

  void DeliverEnd(const NetError& err) {
    if (readEnded) return;
    readEnded = true;
    connected = false;
    auto end = std::move(onEnd);
    onData = nullptr;
    if (end) end(closed && !err ? NetError(CanceledMessage()) : err);
  }

  void WriteNext() {
    if (writes.empty()) return;
    asio::async_write(socket, asio::buffer(writes.front().first),
                      [self = shared_from_this()](const boost::system::error_code& ec, size_t) {
                        auto done = std::move(self->writes.front().second);
                        self->writes.pop_front();
                        NetError err;
                        if (ec) err = ec.message();
                        MainThreadJobs().Post([done = std::move(done), err] {
                          if (done) done(err);
                        });
                        self->WriteNext();
                      });
  }
};

std::vector<IpAddress> ResolveHost(const std::string& host, std::string& error) {
  std::vector<IpAddress> out;
  asio::io_context ctx;
  tcp::resolver resolver(ctx);
  boost::system::error_code ec;
  auto results = resolver.resolve(host, "", ec);
  if (ec) {
    error = ec.message();
    return out;
  }
  for (const auto& r : results) {
    auto addr = r.endpoint().address();
    out.push_back({addr.to_string(), addr.is_v6()});
  }
  if (out.empty()) error = "no address for host";
  return out;
}

TcpClient::TcpClient(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::shared_ptr<TcpClient> TcpClient::Create(bool ipv6, Options options) {
  return std::shared_ptr<TcpClient>(new TcpClient(std::make_shared<Impl>(ipv6, options)));
}

TcpClient::~TcpClient() { Close(); }

void TcpClient::ConnectAsync(const IpAddress& address, uint16_t port,
                             std::function<void(const NetError&)> done) {
  boost::system::error_code ec;
  auto addr = asio::ip::make_address(address.text, ec);
  if (ec || impl_->closed) {
    std::string msg = ec ? ec.message() : CanceledMessage();
    MainThreadJobs().Post([done = std::move(done), msg] {
      if (done) done(msg);
    });
    return;
  }
  asio::post(NetworkContext(), [impl = impl_, ep = tcp::endpoint(addr, port), done = std::move(done)]() mutable {
    impl->OpenAndConnect(ep, std::move(done));
  });
}

void TcpClient::StartReading(std::function<void(std::vector<uint8_t>)> onData,
                             std::function<void(const NetError&)> onEnd) {
  impl_->onData = std::move(onData);
  impl_->onEnd = std::move(onEnd);
  impl_->readEnded = false;
  asio::post(NetworkContext(), [impl = impl_] {
    impl->readStopped = false;
    impl->ReadNext();
  });
}

void TcpClient::WriteAsync(std::vector<uint8_t> data, std::function<void(const NetError&)> done) {
  asio::post(NetworkContext(), [impl = impl_, data = std::move(data), done = std::move(done)]() mutable {
    impl->writes.emplace_back(std::move(data), std::move(done));
    if (impl->writes.size() == 1) impl->WriteNext();
  });
}

void TcpClient::Close() {
  if (impl_->closed) return;
  impl_->closed = true;
  impl_->connected = false;
  asio::post(NetworkContext(), [impl = impl_] {
    boost::system::error_code ec;
    impl->socket.shutdown(tcp::socket::shutdown_both, ec);
    impl->socket.close(ec);
  });
}

bool TcpClient::Connected() const { return impl_->connected && !impl_->closed && !impl_->readEnded; }
bool TcpClient::IsClosed() const { return impl_->closed; }

}  // namespace platform::net
