#pragma once
// A loopback game server written apart from the host's code: its own key
// exchange (128-bit arithmetic), hashes, RC4 and session bookkeeping, so the
// client's wire format is checked against an independent reading of it.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace gametest {

using Bytes = std::vector<uint8_t>;

constexpr uint64_t kP = 0xFFFFFFFFFFFFFFC5ull;
uint64_t PowMod(uint64_t base, uint64_t exp);
Bytes LE64(uint64_t v);
uint64_t FromLE64(const uint8_t* p);
Bytes Hash(const Bytes& data);
Bytes Hmac(const Bytes& x, const Bytes& y);
Bytes DeriveKey(const Bytes& secret);
std::string B64(const Bytes& data);
std::optional<Bytes> UnB64(const std::string& text);
Bytes Frame(const std::string& text);
Bytes ToBytes(const std::string& s);
std::string Hex(const Bytes& b);

class Rc4 {
 public:
  explicit Rc4(const Bytes& key);
  void Apply(uint8_t* data, size_t n);
  Bytes Apply(Bytes data) {
    Apply(data.data(), data.size());
    return data;
  }

 private:
  uint32_t s_[256];
  uint32_t i_ = 0, j_ = 0;
};

class GameServer {
 public:
  struct Options {
    // How much of its own stream the server can resend.
    size_t resendWindow = 64 * 1024 * 1024;
    // Answer every reuse request with this code instead of 200.
    std::optional<int> reuseCode;
    // Raw bytes written instead of the new-connection answer; the connection
    // then only records what it receives.
    std::function<std::optional<Bytes>(int attempt)> newConnAnswer;
    // Answer text for a reuse request instead of the server's own; the
    // connection then only records the raw bytes it receives.
    std::function<std::optional<std::string>(int attempt)> reuseAnswer;
    // Plaintext sent in the same write as a new session's answer.
    Bytes greeting;
    uint64_t fixedPrivateKey = 0;  // 0: random
    uint64_t firstSessionId = 1000;
    // Sends every decrypted chunk straight back on the session (a session
    // that echoes takes no Send calls and cannot resume).
    bool echo = false;
    // The echo answered on the reading thread itself, one hand-over less
    // per round trip (latency measurements); otherwise three stages.
    bool echoInline = false;
  };

  explicit GameServer(Options options);
  GameServer() : GameServer(Options{}) {}
  ~GameServer();

  uint16_t Port() const { return port_; }

  // Called on the server's threads with every decrypted chunk, in order.
  std::function<void(uint64_t session, const Bytes& plain)> OnData;

  // Encrypts for the session and writes it when a connection is up; what
  // cannot be written now is resent when the session resumes.
  void Send(uint64_t session, const Bytes& plain);
  // The active connection is cut after n more bytes in that direction.
  void CutAfterSent(int64_t n) { cutSent_ = n; }
  void CutAfterReceived(int64_t n) { cutRecv_ = n; }
  // Holds handshake answers until Release().
  void Hold();
  void Release();
  void CutActive();

  std::vector<std::string> Requests() const;
  // Raw bytes received after the handshake on the last connection that was
  // answered through an override.
  Bytes RecordedRaw() const;
  uint64_t LastSession() const;
  int64_t ReceivedBy(uint64_t session) const;
  int64_t SentBy(uint64_t session) const;
  int Accepted() const { return accepted_.load(); }
  int Resumed() const { return resumed_.load(); }
  int Refused() const { return refused_.load(); }
  bool HasActive(uint64_t session) const;

 private:
  struct Conn;
  struct Session;
  void AcceptLoop();
  void Serve(std::shared_ptr<Conn> conn);
  void NewSession(const std::shared_ptr<Conn>& conn, const std::vector<std::string>& parts, int attempt);
  void Resume(const std::shared_ptr<Conn>& conn, const std::string& text, int attempt);
  void ReadLoop(const std::shared_ptr<Conn>& conn, const std::shared_ptr<Session>& session);
  void EchoLoop(const std::shared_ptr<Conn>& conn, const std::shared_ptr<Session>& session);
  void WriteLoop(std::shared_ptr<Conn> conn);
  void Cut(const std::shared_ptr<Conn>& conn);
  void Record(const std::shared_ptr<Conn>& conn);
  void WaitReleased();

  Options options_;
  int listenFd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;

  mutable std::mutex mu_;
  std::condition_variable holdCv_;
  bool held_ = false;
  std::vector<std::shared_ptr<Conn>> conns_;
  std::map<uint64_t, std::shared_ptr<Session>> sessions_;
  std::vector<std::string> requests_;
  Bytes recorded_;
  uint64_t nextSession_;
  uint64_t lastSession_ = 0;
  int newConnAttempts_ = 0;
  int reuseAttempts_ = 0;
  std::atomic<int64_t> cutSent_{-1};
  std::atomic<int64_t> cutRecv_{-1};
  std::atomic<int> accepted_{0}, resumed_{0}, refused_{0};
};

}  // namespace gametest
