#pragma once
// One socket of the scripts' socket driver, registered under an id. Main
// thread only.

#include <limits>
#include <map>
#include <memory>

#include "network/ESocketLimit.h"
#include "network/ESocketType.h"

namespace platform::net {
class RawSocket;
}

namespace Quor {

class SocketContext {
 public:
  // An expiry that never comes.
  static constexpr double kNoLimit = std::numeric_limits<double>::max();

  int id = 0;
  ESocketType type = ESocketType::TCP;
  // Null after closefd, a time-out or a failed send.
  std::shared_ptr<platform::net::RawSocket> fd;
  double expiryConn = kNoLimit;  // real seconds since start-up
  double expiryRead = kNoLimit;
  int bufferSize = static_cast<int>(ESocketLimit::ReadBufferMin);
  // A receive was started and its job has not run yet: one at a time, so
  // data of one socket cannot arrive out of order.
  bool readPending = false;

  // The last id given: ids start at 1 and are never reused in a run.
  static inline int CTX_ID = 0;
  // Leaked on purpose: sockets still registered at exit must not be torn
  // down after the network thread is gone.
  static inline std::map<int, std::shared_ptr<SocketContext>>& CTX_MAP =
      *new std::map<int, std::shared_ptr<SocketContext>>();

  // Registers a new context under the next id.
  static std::shared_ptr<SocketContext> Create(ESocketType type, std::shared_ptr<platform::net::RawSocket> fd);
  static std::shared_ptr<SocketContext> Find(int id);
  // Forgets the id; the socket is left as it is.
  static void Close(const std::shared_ptr<SocketContext>& ctx);
};

}  // namespace Quor
