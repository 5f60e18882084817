#include "network/NetworkManager.h"

#include <stdexcept>

#include "network/Transport.h"

namespace Oskrel {

NetworkManager::NetworkManager() { Reset(); }

NetworkManager::~NetworkManager() {
  if (transport_) transport_->Close();
}

void NetworkManager::OnDestroy() {
  if (transport_) transport_->Close();
  transport_.reset();
}

void NetworkManager::Raise(const DispatchValue& value) {
  // A copy: the script may replace LuaDispatch, or destroy us, while it runs.
  Dispatch dispatch = LuaDispatch;
  if (dispatch) dispatch(value);
}

bool NetworkManager::Connect(const std::string& host, uint16_t port, const std::string& version) {
  if (!transport_) throw std::logic_error("Transport is closed");
  host_ = host;
  port_ = port;
  version_ = version;
  return transport_->Connect(host, port, version);
}

bool NetworkManager::Reconnect() {
  if (host_.empty()) return false;
  if (!transport_) throw std::logic_error("Transport is closed");
  return transport_->Connect(host_, port_, version_);
}

void NetworkManager::Disconnect() {
  if (!transport_) throw std::logic_error("Transport is closed");
  transport_->Disconnect();
}

void NetworkManager::Send(const Bytes& data) {
  if (!transport_) throw std::logic_error("Transport is closed");
  transport_->Send(data);
}

void NetworkManager::Reset() {
  LuaDispatch = nullptr;
  if (transport_) transport_->Close();
  transport_ = Network::Transport::Create();
  // The transport dies with us and raises nothing once closed.
  transport_->ConnectCompleted.Add([this](bool b) { Raise(b); });
  transport_->ReadCompleted.Add([this](const Bytes& d) { Raise(d); });
  transport_->ReuseFailed.Add([this] { Raise(std::monostate{}); });
}

}  // namespace Oskrel
