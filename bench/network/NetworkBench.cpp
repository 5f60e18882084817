// The stream cipher against OpenSSL's RC4, and the encrypted game stream
// over loopback against a raw TCP echo.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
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
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
  echo.join();
  ::close(lfd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * k10MiB * 2));
}
BENCHMARK(protocol_loopback_10mib_baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
