#pragma once
// The scripts' handle on the game-server link. Every event of the link goes
// to one function, LuaDispatch: (true) connected, (false) failed or lost,
// (bytes) a decrypted chunk, () the server refused to resume the session.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "core/SingletonMono.h"
#include "network/Bytes.h"

namespace Oskrel {

namespace Network {
class Transport;
}

// A component singleton: the scripts reach it through Inst().
class NetworkManager : public SingletonMono<NetworkManager> {
  QUOR_OBJECT(Oskrel::NetworkManager, "Oskrel.NetworkManager", SingletonMono<NetworkManager>)
 public:
  // monostate: the call without argument.
  using DispatchValue = std::variant<std::monostate, bool, Bytes>;
  using Dispatch = std::function<void(const DispatchValue&)>;

  NetworkManager();
  ~NetworkManager() override;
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

 protected:
  // Closes the link. The singleton base's own handling does not run here,
  // so Inst() keeps answering this (destroyed) instance.
  void OnDestroy() override;

 private:
  void Raise(const DispatchValue& value);

  std::shared_ptr<Network::Transport> transport_;
  std::string host_;
  uint16_t port_ = 0;
  std::string version_;
};

}  // namespace Oskrel
