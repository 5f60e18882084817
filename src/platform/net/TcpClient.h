#pragma once
// TCP client on the network thread. Every completion runs on the main thread
// (through platform::MainThreadJobs()), in the order the operations finished.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::net {

struct IpAddress {
  std::string text;
  bool ipv6 = false;
};

// nullopt: success; otherwise the system's message.
using NetError = std::optional<std::string>;

// Resolves a name or literal synchronously on the calling thread. Returns
// every address in the resolver's order; on failure an empty list and the
// resolver's message in `error`.
std::vector<IpAddress> ResolveHost(const std::string& host, std::string& error);

class TcpClient {
 public:
  struct Options {
    int sendBufferSize = 8192;
    int receiveBufferSize = 8192;
    int sendTimeoutMs = 100;     // blocking calls only
    int receiveTimeoutMs = 100;  // blocking calls only
    bool noDelay = true;
  };
  static constexpr size_t kReadSize = 8192;

  static std::shared_ptr<TcpClient> Create(bool ipv6, Options options);
  static std::shared_ptr<TcpClient> Create(bool ipv6) { return Create(ipv6, Options{}); }
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  void ConnectAsync(const IpAddress& address, uint16_t port, std::function<void(const NetError&)> done);
  // Reads until the stream ends: every chunk (at most kReadSize bytes, a
  // fresh array of exactly the bytes read) through onData, then onEnd once:
  // nullopt when the peer closed, else the error. After Close, chunks not
  // yet delivered are dropped and onEnd reports the cancellation.
  void StartReading(std::function<void(std::vector<uint8_t>)> onData,
                    std::function<void(const NetError&)> onEnd);
  // Several writes may be in flight; they reach the wire whole, in call order.
  void WriteAsync(std::vector<uint8_t> data, std::function<void(const NetError&)> done);
  // Pending operations fail; their completions still arrive.
  void Close();
  bool Connected() const;
  bool IsClosed() const;

  struct Impl;

 private:
  explicit TcpClient(std::shared_ptr<Impl> impl);
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform::net
