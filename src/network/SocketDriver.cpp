#include "network/SocketDriver.h"

#include <arpa/inet.h>

#include <exception>
#include <utility>

#include "network/JobAccept.h"
#include "network/JobConnect.h"
#include "network/JobRead.h"
#include "network/SocketContext.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/net/RawSocket.h"

namespace Quor {

namespace {

using platform::net::RawSocket;

constexpr int kBacklog = 1024;

// A send failed on the network thread; the main thread reports it and
// closes the socket as a time-out would.
class JobSendFailed : public SocketJob {
 public:
  JobSendFailed(int id, std::string message) : id_(id), message_(std::move(message)) {}
  void invoke() override {
    auto ctx = SocketContext::Find(id_);
    if (!ctx || !ctx->fd) return;  // already closed on purpose
    platform::Debug::LogWarning("SocketDriver.send " + message_);
    SocketDriver::closefd(id_);
  }

 private:
  int id_;
  std::string message_;
};

bool IsIpv4Literal(const std::string& host) {
  in_addr a{};
  return ::inet_pton(AF_INET, host.c_str(), &a) == 1;
}

// Clears the flag however the pass ends.
struct PassGuard {
  bool& flag;
  ~PassGuard() { flag = false; }
};

bool pumping = false;

}  // namespace

void SocketDriver::Update() { Pump(); }

void SocketDriver::_put(std::unique_ptr<SocketJob> job) {
  std::lock_guard<std::mutex> lock(LOCK);
  FRONT.push_back(std::move(job));
}

void SocketDriver::Accept(int listenid, std::shared_ptr<RawSocket> listenfd) {
  auto* raw = listenfd.get();
  raw->AsyncAccept([listenid, listenfd = std::move(listenfd)](std::shared_ptr<RawSocket> client) mutable {
    // Network thread: queue the result, and keep accepting after a success.
    bool accepted = client != nullptr;
    _put(std::make_unique<JobAccept>(listenid, listenfd, std::move(client)));
    if (accepted) Accept(listenid, std::move(listenfd));
  });
}

int SocketDriver::listen(const std::string& host, int port) {
  if (port < 0 || port > 65535) {
    platform::Debug::LogWarning("SocketDriver.listen port out of range: " + std::to_string(port));
    return 0;
  }
  std::string error;
  auto fd = RawSocket::Listen(IsIpv4Literal(host) ? host : std::string(), static_cast<uint16_t>(port), kBacklog,
                              error);
  if (!fd) {
    platform::Debug::LogWarning("SocketDriver.listen " + std::to_string(port) + " " + error);
    return 0;
  }
  auto ctx = SocketContext::Create(ESocketType::TCP, fd);
  Accept(ctx->id, fd);
  return ctx->id;
}

int SocketDriver::connect(const std::string& host, int port, double ti) {
  if (port <= 0 || port > 65535) {
    platform::Debug::LogWarning("SocketDriver.connect port out of range: " + std::to_string(port));
    return 0;
  }
  auto it = DNS_CACHE.find(host);
  if (it == DNS_CACHE.end()) {
    std::string error;
    auto addresses = platform::net::ResolveHost(host, error);
    if (addresses.empty()) {
      platform::Debug::LogWarning("SocketDriver.connect " + host + " " + error);
      return 0;
    }
    it = DNS_CACHE.emplace(host, addresses.front()).first;
  }
  const platform::net::IpAddress address = it->second;
  std::string error;
  auto fd = RawSocket::Open(address.ipv6, error);
  if (!fd) {
    platform::Debug::LogWarning("SocketDriver.connect " + host + " " + error);
    return 0;
  }
  auto ctx = SocketContext::Create(ESocketType::TCP, fd);
  if (ti > 0) ctx->expiryConn = platform::Time::realtimeSinceStartup() + ti;
  int id = ctx->id;
  fd->AsyncConnect(address, static_cast<uint16_t>(port), [id, fd](bool ok) mutable {
    _put(std::make_unique<JobConnect>(id, std::move(fd), ok));
  });
  return id;
}

bool SocketDriver::recv(int id, double ti) {
  auto ctx = SocketContext::Find(id);
  if (!ctx) return false;
  if (ti > 0) ctx->expiryRead = platform::Time::realtimeSinceStartup() + ti;
  if (ctx->readPending) {
    platform::Debug::LogWarning("SocketDriver.recv " + std::to_string(id) + ": a receive is already pending");
    return true;
  }
  ctx->readPending = true;
  if (!ctx->fd) {
    _put(std::make_unique<JobRead>(id, nullptr, std::nullopt, ctx->bufferSize));
    return true;
  }
  auto fd = ctx->fd;
  int size = ctx->bufferSize;
  fd->AsyncReceive(static_cast<size_t>(size),
                   [id, fd, size](std::optional<Oskrel::Bytes> data) mutable {
                     _put(std::make_unique<JobRead>(id, std::move(fd), std::move(data), size));
                   });
  return true;
}

bool SocketDriver::send(int id, Oskrel::Bytes chunk) {
  auto ctx = SocketContext::Find(id);
  if (!ctx || !ctx->fd) return false;
  ctx->fd->AsyncSend(std::move(chunk), [id](const platform::net::NetError& error) {
    if (error) _put(std::make_unique<JobSendFailed>(id, *error));
  });
  return true;
}

void SocketDriver::closefd(int id) {
  auto ctx = SocketContext::Find(id);
  if (!ctx || !ctx->fd) return;
  ctx->fd->Close();
  ctx->fd.reset();
}

void SocketDriver::close(int id) {
  auto ctx = SocketContext::Find(id);
  if (!ctx) return;
  if (ctx->fd) ctx->fd->Close();
  ctx->fd.reset();
  SocketContext::Close(ctx);
}

void SocketDriver::Pump() {
  if (pumping) return;
  pumping = true;
  PassGuard guard{pumping};
  {
    std::lock_guard<std::mutex> lock(LOCK);
    FRONT.swap(BACK);
  }
  // By index: each job runs once, and an error ends only its own job.
  for (size_t i = 0; i < BACK.size(); ++i) {
    try {
      // What the callback asks of its sockets goes over in one hand-over.
      RawSocket::Batch batch;
      BACK[i]->invoke();
    } catch (const std::exception& e) {
      platform::Debug::LogError(std::string("SocketDriver callback failed: ") + e.what());
    } catch (...) {
      platform::Debug::LogError("SocketDriver callback failed");
    }
  }
  BACK.clear();

  const double now = platform::Time::realtimeSinceStartup();
  for (auto& [id, ctx] : SocketContext::CTX_MAP) {
    if (ctx->expiryConn < now) {
      ctx->expiryConn = SocketContext::kNoLimit;
      closefd(id);
    }
    if (ctx->expiryRead < now) {
      ctx->expiryRead = SocketContext::kNoLimit;
      closefd(id);
    }
  }
}

}  // namespace Quor
