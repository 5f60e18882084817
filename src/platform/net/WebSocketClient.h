#pragma once
// WebSocket client (ws: and wss:, binary messages) on the network thread.
// Events run on the main thread; wss: validates the server's certificate
// against the system trust store and the host name.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::net {

enum class WebSocketState { Connecting, Open, Closing, Closed };

class WebSocketClient : public std::enable_shared_from_this<WebSocketClient> {
 public:
  static std::shared_ptr<WebSocketClient> Create(std::string url);
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  // Assigned before ConnectAsync. OnClose runs once, also after a failed
  // connect (which first reports OnError).
  std::function<void()> OnOpen;
  std::function<void()> OnClose;
  std::function<void(std::vector<uint8_t>)> OnMessage;
  std::function<void(const std::string&)> OnError;

  void ConnectAsync();
  void CloseAsync();
  // One binary message per call, sent in call order.
  void SendAsync(std::vector<uint8_t> data);
  WebSocketState State() const { return state_; }
  const std::string& Url() const { return url_; }

  struct Session;

 private:
  explicit WebSocketClient(std::string url);
  friend struct Session;
  void Deliver(int kind, std::vector<uint8_t> data, const std::string& error);

  std::string url_;
  WebSocketState state_ = WebSocketState::Connecting;
  bool connectStarted_ = false;
  std::shared_ptr<Session> session_;
};

}  // namespace platform::net
