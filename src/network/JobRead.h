#pragma once

#include <memory>
#include <optional>

#include "network/Bytes.h"
#include "network/SocketJob.h"

namespace platform::net {
class RawSocket;
}

namespace Quor {

// A receive finished: buffer holds exactly the bytes read, or nothing when
// the stream ended, failed or was closed.
class JobRead : public SocketJob {
 public:
  JobRead(int id, std::shared_ptr<platform::net::RawSocket> fd, std::optional<Oskrel::Bytes> buffer,
          int bufferSize);
  // Adapts the context's next receive size, then reports the bytes.
  void invoke() override;

  int id;
  std::shared_ptr<platform::net::RawSocket> fd;
  std::optional<Oskrel::Bytes> buffer;
  int bufferSize;  // the size asked for
  int readSize;    // the bytes read (0 when none)
};

}  // namespace Quor
