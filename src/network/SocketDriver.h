#pragma once
// Plain TCP sockets for the scripts, by integer id: listen/accept, connect,
// receive and send, with time limits for connect and receive.
//
// Completions run on the network thread and only append a job to FRONT
// under LOCK. Pump (every frame while the component exists, or when the
// scripts call it) swaps FRONT and BACK under LOCK, runs the jobs outside
// it, then enforces the time limits. The scripts frame their own protocol.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonMono.h"
#include "network/Bytes.h"
#include "network/SocketJob.h"
#include "platform/Delegate.h"
#include "platform/net/RawSocket.h"

namespace Quor {

class SocketDriver : public SingletonMono<SocketDriver> {
  QUOR_OBJECT(Quor::SocketDriver, "Quor.SocketDriver", SingletonMono<SocketDriver>)
 public:
  using JobList = std::vector<std::unique_ptr<SocketJob>>;

  // Script callbacks (main thread). ON_READ gets nullopt when the socket was
  // closed, failed or timed out.
  static inline platform::Delegate<void(int listenId, int newId)> ON_ACCEPT;
  static inline platform::Delegate<void(int id, bool ok)> ON_CONNECT;
  static inline platform::Delegate<void(int id, const std::optional<Oskrel::Bytes>& bytes)> ON_READ;

  // Guards FRONT and BACK, the only state both threads touch. Leaked on
  // purpose, like the queued jobs' sockets: the network thread may still
  // queue while the process exits.
  static inline std::mutex& LOCK = *new std::mutex;
  static inline JobList& FRONT = *new JobList;  // filled by the network thread
  static inline JobList& BACK = *new JobList;   // drained by Pump
  // First address of every host resolved; never expires (main thread).
  static inline std::map<std::string, platform::net::IpAddress>& DNS_CACHE =
      *new std::map<std::string, platform::net::IpAddress>;

  // A listener on `port`: an IPv4 literal host is bound as given, anything
  // else (empty, a name) binds every local address. The id, or 0.
  static int listen(const std::string& host, int port);
  // An asynchronous connect; ti > 0 limits it to ti real seconds. The id, or 0.
  static int connect(const std::string& host, int port, double ti);
  // Starts a receive of up to the context's buffer size; ti > 0 limits it.
  // False for an unknown id. A receive while one is pending only renews
  // the limit.
  static bool recv(int id, double ti);
  // Sends the whole chunk after the earlier ones. False for an unknown or
  // closed id. A failed send logs a warning and closes the socket.
  static bool send(int id, Oskrel::Bytes chunk);
  // Closes the socket; the id stays registered.
  static void closefd(int id);
  // Closes the socket and forgets the id.
  static void close(int id);
  // The per-frame pass. A call from inside a callback of the pass returns
  // at once; the running pass goes on.
  static void Pump();

  // Queues a job (any thread).
  static void _put(std::unique_ptr<SocketJob> job);

 protected:
  void Update() override;

 private:
  static void Accept(int listenid, std::shared_ptr<platform::net::RawSocket> listenfd);
};

}  // namespace Quor
