// 64 MiB echoed over loopback through the scripts' socket driver, pumped by
// frames, against a plain blocking-socket client of the same echo server.
// One receive is in flight and re-armed from ON_READ, so what differs is the
// hand-over of every chunk from the network thread to the main thread.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <thread>
#include <vector>

#include "network/SocketDriver.h"
#include "platform/Runtime.h"

// The echo server of the tests, one thread per connection.
#include "../../tests/network/EchoPeer.h"

namespace {

constexpr size_t kVolume = 64u << 20;
constexpr size_t kPiece = 64u << 10;
constexpr size_t kWindow = 1u << 20;  // bytes sent ahead of the echo

nettest::EchoPeer& Echo() {
  static nettest::EchoPeer echo;
  return echo;
}

void socket_driver_echo_64mib(benchmark::State& state) {
  platform::Runtime rt;
  auto driver = Quor::SocketDriver::Inst();
  const Oskrel::Bytes piece(kPiece, 0x42);
  for (auto _ : state) {
    bool up = false;
    size_t received = 0, sent = 0;
    // As a script would: answer what arrived, then receive again.
    auto topUp = [&](int id) {
      for (; sent < kVolume && sent - received < kWindow; sent += piece.size()) Quor::SocketDriver::send(id, piece);
    };
    Quor::SocketDriver::ON_CONNECT = [&](int, bool ok) { up = ok; };
    Quor::SocketDriver::ON_READ = [&](int id, const std::optional<Oskrel::Bytes>& b) {
      if (!b) {
        state.SkipWithError("connection lost");
        received = kVolume;
        return;
      }
      received += b->size();
      topUp(id);
      Quor::SocketDriver::recv(id, 0);
    };
    int id = Quor::SocketDriver::connect("127.0.0.1", Echo().Port(), 0);
    while (!up) rt.Tick(0.016f);
    topUp(id);
    Quor::SocketDriver::recv(id, 0);
    while (received < kVolume) {
      size_t before = received;
      rt.Tick(0.016f);
      // An idle frame leaves the core to the network and echo threads.
      if (received == before) std::this_thread::yield();
    }
    Quor::SocketDriver::close(id);
  }
  Quor::SocketDriver::ON_CONNECT = nullptr;
  Quor::SocketDriver::ON_READ = nullptr;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kVolume * 2));
}
BENCHMARK(socket_driver_echo_64mib)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same traffic with blocking calls: a writer thread keeps the same
// window ahead, the reader takes up to 64 KiB per call.
void socket_driver_echo_64mib_baseline(benchmark::State& state) {
  const std::vector<uint8_t> piece(kPiece, 0x42);
  std::vector<uint8_t> in(65536);
  for (auto _ : state) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(Echo().Port());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      state.SkipWithError("connect failed");
      ::close(fd);
      return;
    }
    std::atomic<size_t> received{0};
    std::thread writer([&] {
      for (size_t sent = 0; sent < kVolume; sent += piece.size()) {
        while (sent - received.load() >= kWindow) std::this_thread::yield();
        for (size_t off = 0; off < piece.size();) {
          ssize_t w = ::send(fd, piece.data() + off, piece.size() - off, MSG_NOSIGNAL);
          if (w <= 0) return;
          off += static_cast<size_t>(w);
        }
      }
    });
    while (received.load() < kVolume) {
      ssize_t r = ::recv(fd, in.data(), in.size(), 0);
      if (r <= 0) break;
      received += static_cast<size_t>(r);
    }
    writer.join();
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kVolume * 2));
}
BENCHMARK(socket_driver_echo_64mib_baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
