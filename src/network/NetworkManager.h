#pragma once
// The scripts' handle on the game-server link. Every event of the link goes
// to one function, LuaDispatch: (true) connected, (false) failed or lost,
// (bytes) a decrypted chunk, () the server refused to resume the session.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "network/Bytes.h"

namespace Oskrel {

namespace Network {
class Transport;
}

class NetworkManager {
 public:
  // monostate: the call without argument.
  using DispatchValue = std::variant<std::monostate, bool, Bytes>;
  using Dispatch = std::function<void(const DispatchValue&)>;

  NetworkManager();
  ~NetworkManager();
  NetworkManager(const NetworkManager&) = delete;
  NetworkManager& operator=(const NetworkManager&) = delete;

  Dispatch LuaDispatch;

  bool Connect(const std::string& host, uint16_t port, const std::string& version);
  bool Reconnect();
  void Disconnect();
  void Send(const Bytes& data);
  // New transport and session; LuaDispatch must be assigned again.
  void Reset();

  const std::shared_ptr<Network::Transport>& transport() const { return transport_; }

 private:
  void Raise(const DispatchValue& value);

  std::shared_ptr<Network::Transport> transport_;
  std::string host_;
  uint16_t port_ = 0;
  std::string version_;
};

}  // namespace Oskrel
