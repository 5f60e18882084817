#pragma once
// A byte pipe with three events: connect result, data read, write completed.
// Implementations raise every event on the main thread.

#include <string>

#include "network/Bytes.h"
#include "network/Event.h"

namespace Oskrel::Network {

class IConnection {
 public:
  virtual ~IConnection() = default;

  // true: connected; false: the attempt failed or the connection was lost.
  Event<bool> ConnectCompleted;
  Event<const Bytes&> ReadCompleted;
  Event<> WriteCompleted;

  virtual bool Connected() const = 0;
  // true when an attempt was started; its outcome arrives as ConnectCompleted.
  virtual bool Connect(const std::string& host, int port) = 0;
  virtual void Disconnect() = 0;
  // true when a write was started.
  virtual bool Send(const Bytes& data) = 0;
};

}  // namespace Oskrel::Network
