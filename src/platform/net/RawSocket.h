#pragma once
// A plain TCP socket for the scripts' socket driver, on the one network
// thread. Unlike TcpClient, completion handlers run on the network thread:
// they must only finish the operation and hand the result on (under the
// caller's own lock). Every Asio call on the socket runs on the network
// thread; the handle holds nothing mutable, so any thread may call it.
//
// Close shuts the socket down and cancels what is pending, so pending
// operations complete with failure. The descriptor is released only after
// the last pending completion has run: its number cannot be handed to a new
// socket while an old completion is still on its way.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/TcpClient.h"

namespace platform::net {

class RawSocket {
 public:
  struct Impl;
  using Bytes = std::vector<uint8_t>;

  // An IPv4 listener on `address` (a dotted literal; empty: every local
  // address) and `port` (0: a free one). Null and the system's message in
  // `error` when a step fails.
  static std::shared_ptr<RawSocket> Listen(const std::string& address, uint16_t port, int backlog,
                                           std::string& error);
  // An unconnected stream socket of the family.
  static std::shared_ptr<RawSocket> Open(bool ipv6, std::string& error);

  // While one is open on a thread, the operations that thread asks for (on
  // any socket) reach the network thread together, in order, when the
  // outermost closes: one hand-over instead of one per operation.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    std::vector<std::function<void()>> work_;
    bool owner_ = false;
  };

  ~RawSocket();
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  // Listener: the accepted client, or null when accepting failed.
  void AsyncAccept(std::function<void(std::shared_ptr<RawSocket>)> done);
  // True when the connect finished without error and the socket reports a peer.
  void AsyncConnect(const IpAddress& address, uint16_t port, std::function<void(bool)> done);
  // Up to maxBytes: a new array of exactly the bytes read, or nullopt at the
  // end of the stream, on failure or after Close. Bytes already waiting are
  // handed on at once. One at a time: a receive started while another is in
  // flight fails.
  void AsyncReceive(size_t maxBytes, std::function<void(std::optional<Bytes>)> done);
  // The whole chunk, after every earlier send of this socket; a first write
  // starts after the work already queued on the network thread (a receive
  // asked for with it is not kept behind the write). done gets the
  // error of a failed send (nullopt on success); sends cut short by Close
  // and those queued behind a failed one are dropped without a call.
  void AsyncSend(Bytes chunk, std::function<void(const NetError&)> done);
  // Idempotent; also run when the last handle goes.
  void Close();

  uint16_t LocalPort() const { return localPort_; }
  // The descriptor number it was created with (for diagnostics).
  int NativeHandle() const { return fd_; }

 private:
  RawSocket(std::shared_ptr<Impl> impl, uint16_t localPort, int fd);
  friend struct Impl;
  std::shared_ptr<Impl> impl_;
  const uint16_t localPort_;
  const int fd_;
};

}  // namespace platform::net
