// The stream cipher against OpenSSL's RC4, and the encrypted game stream
// over loopback against a raw TCP echo: 10 MiB each way (with the process's
// CPU time per MiB moved), and 10,000 small request-and-echo round trips.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>
#include <variant>
#include <vector>

#include "network/NetworkManager.h"
#include "network/RC4.h"
#include "platform/JobQueue.h"

// The loopback game server of the tests, compiled in as the peer.
#include "../../tests/network/GameServer.cpp"

namespace {

constexpr size_t k64MiB = 64u << 20;
constexpr size_t k10MiB = 10u << 20;
constexpr int kRoundTrips = 10000;
constexpr size_t kSmall = 64;

// CPU seconds of the whole process: both ends of the link run in it.
double ProcessCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Milliseconds of process CPU per MiB moved (each way counted).
void CpuPerMiB(benchmark::State& state, double cpuSeconds) {
  const double mib = static_cast<double>(state.iterations()) * 2 * static_cast<double>(k10MiB) / (1u << 20);
  state.counters["cpu_ms_per_MiB"] = mib > 0 ? cpuSeconds * 1000 / mib : 0;
}

void rc4_64mib(benchmark::State& state) {
  std::vector<uint8_t> buf(k64MiB, 0x5a);
  Oskrel::Crypto::RC4 rc4(Oskrel::Bytes(32, 7));
  for (auto _ : state) {
    rc4.XORKeyStream(buf.data(), buf.data(), buf.size());
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buf.size()));
}
BENCHMARK(rc4_64mib)->Unit(benchmark::kMillisecond);

void rc4_64mib_baseline(benchmark::State& state) {
  static OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
  static OSSL_PROVIDER* deflt = OSSL_PROVIDER_load(nullptr, "default");
  (void)deflt;
  EVP_CIPHER* cipher = legacy ? EVP_CIPHER_fetch(nullptr, "RC4", nullptr) : nullptr;
  if (!cipher) {
    state.SkipWithError("OpenSSL legacy RC4 unavailable");
    return;
  }
  std::vector<uint8_t> buf(k64MiB, 0x5a);
  std::vector<uint8_t> key(32, 7);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex2(ctx, cipher, key.data(), nullptr, nullptr);
  int outLen = 0;
  for (auto _ : state) {
    EVP_EncryptUpdate(ctx, buf.data(), &outLen, buf.data(), static_cast<int>(buf.size()));
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buf.size()));
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(cipher);
}
BENCHMARK(rc4_64mib_baseline)->Unit(benchmark::kMillisecond);

// 10 MiB each way: the client sends in 64 KiB pieces, the server echoes.
void protocol_loopback_10mib(benchmark::State& state) {
  gametest::GameServer::Options o;
  o.echo = true;
  o.resendWindow = 0;
  gametest::GameServer server(o);
  Oskrel::NetworkManager net;
  size_t received = 0;
  bool up = false;
  net.LuaDispatch = [&](const Oskrel::NetworkManager::DispatchValue& v) {
    if (auto* d = std::get_if<Oskrel::Bytes>(&v)) received += d->size();
    if (auto* b = std::get_if<bool>(&v)) up = *b;
  };
  net.Connect("127.0.0.1", server.Port(), "bench");
  while (!up || server.Accepted() == 0) platform::MainThreadJobs().RunPending();
  Oskrel::Bytes piece(64 * 1024, 0x42);
  const double cpu0 = ProcessCpu();
  for (auto _ : state) {
    received = 0;
    size_t sent = 0;
    while (received < k10MiB) {
      if (sent < k10MiB && sent - received < (1u << 20)) {
        net.Send(piece);
        sent += piece.size();
      }
      if (platform::MainThreadJobs().RunPending() == 0) std::this_thread::yield();
    }
  }
  CpuPerMiB(state, ProcessCpu() - cpu0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * k10MiB * 2));
}
BENCHMARK(protocol_loopback_10mib)->Unit(benchmark::kMillisecond)->UseRealTime();

int Listen(uint16_t& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(fd, 1);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
}

// The same traffic through plain sockets with the same client socket
// settings: a blocking echo thread, a writer thread and a reader.
void protocol_loopback_10mib_baseline(benchmark::State& state) {
  uint16_t port = 0;
  int lfd = Listen(port);
  std::thread echo([lfd] {
    int c = ::accept(lfd, nullptr, nullptr);
    std::vector<uint8_t> buf(65536);
    for (;;) {
      ssize_t r = ::recv(c, buf.data(), buf.size(), 0);
      if (r <= 0) break;
      for (ssize_t off = 0; off < r;) {
        ssize_t w = ::send(c, buf.data() + off, static_cast<size_t>(r - off), MSG_NOSIGNAL);
        if (w <= 0) break;
        off += w;
      }
    }
    ::close(c);
  });
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The game connection's own socket settings: no-delay, 8 KiB buffers.
  int one = 1, size = 8192;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  std::vector<uint8_t> piece(64 * 1024, 0x42), in(65536);
  const double cpu0 = ProcessCpu();
  for (auto _ : state) {
    std::thread writer([&] {
      for (size_t sent = 0; sent < k10MiB; sent += piece.size())
        for (size_t off = 0; off < piece.size();) off += static_cast<size_t>(::send(fd, piece.data() + off, piece.size() - off, MSG_NOSIGNAL));
    });
    size_t got = 0;
    while (got < k10MiB) {
      ssize_t r = ::recv(fd, in.data(), in.size(), 0);
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    writer.join();
  }
  CpuPerMiB(state, ProcessCpu() - cpu0);
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
  echo.join();
  ::close(lfd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * k10MiB * 2));
}
BENCHMARK(protocol_loopback_10mib_baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// 64 bytes out, the echo back, 10,000 times: the latency of the whole path
// (encryption, the network thread, the completion posted to the main thread).
void connection_round_trip_small(benchmark::State& state) {
  gametest::GameServer::Options o;
  o.echo = true;
  o.echoInline = true;  // one thread, as the baseline's echo
  o.resendWindow = 0;
  gametest::GameServer server(o);
  Oskrel::NetworkManager net;
  size_t received = 0;
  bool up = false;
  net.LuaDispatch = [&](const Oskrel::NetworkManager::DispatchValue& v) {
    if (auto* d = std::get_if<Oskrel::Bytes>(&v)) received += d->size();
    if (auto* b = std::get_if<bool>(&v)) up = *b;
  };
  net.Connect("127.0.0.1", server.Port(), "bench");
  while (!up || server.Accepted() == 0) platform::MainThreadJobs().RunPending();
  Oskrel::Bytes request(kSmall, 0x42);
  for (auto _ : state) {
    for (int i = 0; i < kRoundTrips; ++i) {
      received = 0;
      net.Send(request);
      while (received < kSmall)
        if (platform::MainThreadJobs().RunPending() == 0) std::this_thread::yield();
    }
  }
  state.SetItemsProcessed(state.iterations() * kRoundTrips);
}
BENCHMARK(connection_round_trip_small)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same exchange over plain sockets with the game connection's socket
// settings and a blocking echo thread.
void connection_round_trip_small_baseline(benchmark::State& state) {
  uint16_t port = 0;
  int lfd = Listen(port);
  std::thread echo([lfd] {
    int c = ::accept(lfd, nullptr, nullptr);
    int one = 1;
    ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::vector<uint8_t> buf(65536);
    for (;;) {
      ssize_t r = ::recv(c, buf.data(), buf.size(), 0);
      if (r <= 0) break;
      if (::send(c, buf.data(), static_cast<size_t>(r), MSG_NOSIGNAL) != r) break;
    }
    ::close(c);
  });
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1, size = 8192;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  std::vector<uint8_t> request(kSmall, 0x42), in(kSmall);
  for (auto _ : state) {
    for (int i = 0; i < kRoundTrips; ++i) {
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
      for (size_t got = 0; got < kSmall;) {
        ssize_t r = ::recv(fd, in.data() + got, kSmall - got, 0);
        if (r <= 0) {
          state.SkipWithError("echo closed");
          break;
        }
        got += static_cast<size_t>(r);
      }
    }
  }
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
  echo.join();
  ::close(lfd);
  state.SetItemsProcessed(state.iterations() * kRoundTrips);
}
BENCHMARK(connection_round_trip_small_baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
