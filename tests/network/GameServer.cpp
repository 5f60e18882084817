#include "GameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace gametest {

uint64_t PowMod(uint64_t base, uint64_t exp) {
  unsigned __int128 r = 1, b = base % kP;
  while (exp) {
    if (exp & 1) r = r * b % kP;
    b = b * b % kP;
    exp >>= 1;
  }
  return static_cast<uint64_t>(r);
}

Bytes LE64(uint64_t v) {
  Bytes b(8);
  for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
  return b;
}

uint64_t FromLE64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);  // test machines are little-endian
  return v;
}

Bytes Hash(const Bytes& data) {
  uint32_t a = 5381, b = 1315423911u;
  for (uint8_t c : data) {
    a = (a << 5) + a + c;
    b ^= (b >> 2) + (b << 5) + c;
  }
  Bytes out(8);
  std::memcpy(out.data(), &a, 4);
  std::memcpy(out.data() + 4, &b, 4);
  return out;
}

Bytes Hmac(const Bytes& x, const Bytes& y) {
  Bytes in;
  for (int k = 0; k < 3; ++k) {
    in.insert(in.end(), x.begin(), x.end());
    in.insert(in.end(), y.begin(), y.end());
  }
  unsigned char d[16];
  unsigned int n = 0;
  EVP_Digest(in.data(), in.size(), d, &n, EVP_md5(), nullptr);
  Bytes out(8);
  for (int i = 0; i < 8; ++i) out[i] = d[i] ^ d[i + 8];
  return out;
}

Bytes DeriveKey(const Bytes& secret) {
  Bytes key;
  for (uint64_t k = 0; k < 4; ++k) {
    Bytes h = Hmac(secret, LE64(k));
    key.insert(key.end(), h.begin(), h.end());
  }
  return key;
}

std::string B64(const Bytes& data) {
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<Bytes> UnB64(const std::string& text) {
  if (text.empty() || text.size() % 4) return std::nullopt;
  Bytes out(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  size_t pad = text.size() - text.find_last_not_of('=') - 1;
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

Bytes Frame(const std::string& text) {
  Bytes f{static_cast<uint8_t>(text.size() >> 8), static_cast<uint8_t>(text.size() & 0xFF)};
  f.insert(f.end(), text.begin(), text.end());
  return f;
}

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string Hex(const Bytes& b) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (uint8_t c : b) {
    s += d[c >> 4];
    s += d[c & 15];
  }
  return s;
}

Rc4::Rc4(const Bytes& key) {
  for (uint32_t i = 0; i < 256; ++i) s_[i] = i;
  uint32_t j = 0;
  for (uint32_t i = 0; i < 256; ++i) {
    j = (j + s_[i] + key[i % key.size()]) & 255;
    std::swap(s_[i], s_[j]);
  }
}

void Rc4::Apply(uint8_t* data, size_t n) {
  uint32_t i = i_, j = j_;
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    uint32_t ks = 0;
    for (int b = 0; b < 4; ++b) {
      i = (i + 1) & 255;
      j = (j + s_[i]) & 255;
      std::swap(s_[i], s_[j]);
      ks |= (s_[(s_[i] + s_[j]) & 255] & 255u) << (8 * b);
    }
    uint32_t w;
    std::memcpy(&w, data + k, 4);
    w ^= ks;  // little-endian test machines
    std::memcpy(data + k, &w, 4);
  }
  for (; k < n; ++k) {
    i = (i + 1) & 255;
    j = (j + s_[i]) & 255;
    std::swap(s_[i], s_[j]);
    data[k] = static_cast<uint8_t>(data[k] ^ s_[(s_[i] + s_[j]) & 255]);
  }
  i_ = i;
  j_ = j;
}

struct GameServer::Session {
  uint64_t id = 0;
  Bytes secret;
  std::unique_ptr<Rc4> enc, dec;
  int64_t received = 0;  // ciphertext from the client, decrypted
  int64_t sent = 0;      // ciphertext to the client, produced
  Bytes sentLog;         // everything produced, for resends
  int lastCount = 0;
  std::shared_ptr<Conn> active;
};

struct GameServer::Conn {
  int fd = -1;
  std::thread reader, writer;
  std::mutex mu;
  std::condition_variable cv;
  struct Out {
    Bytes bytes;
    bool stream;         // counts toward a send cut
    Rc4* encrypt;        // plaintext to encrypt on the way out
  };
  std::deque<Out> out;
  bool closed = false;
  bool recording = false;
  std::shared_ptr<Session> session;

  void Push(Bytes b, bool stream, Rc4* encrypt = nullptr) {
    std::lock_guard<std::mutex> l(mu);
    out.push_back({std::move(b), stream, encrypt});
    cv.notify_all();
  }
  void Shutdown() {
    {
      std::lock_guard<std::mutex> l(mu);
      closed = true;
      cv.notify_all();
    }
    ::shutdown(fd, SHUT_RDWR);
  }
};

namespace {
bool ReadExact(int fd, uint8_t* p, size_t n) {
  while (n) {
    ssize_t r = ::recv(fd, p, n, 0);
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}
bool WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n) {
    ssize_t r = ::send(fd, p, n, MSG_NOSIGNAL);
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t nl = s.find('\n', start);
    if (nl == std::string::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, nl - start));
    start = nl + 1;
  }
}
}  // namespace

GameServer::GameServer(Options options) : options_(std::move(options)), nextSession_(options_.firstSessionId) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0)
    throw std::runtime_error("GameServer: cannot listen");
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

GameServer::~GameServer() {
  stopping_ = true;
  ::shutdown(listenFd_, SHUT_RDWR);
  acceptThread_.join();
  ::close(listenFd_);
  Release();
  std::vector<std::shared_ptr<Conn>> conns;
  {
    std::lock_guard<std::mutex> l(mu_);
    conns = conns_;
  }
  for (auto& c : conns) c->Shutdown();
  for (auto& c : conns) {
    if (c->reader.joinable()) c->reader.join();
    if (c->writer.joinable()) c->writer.join();
    ::close(c->fd);
  }
}

void GameServer::AcceptLoop() {
  while (!stopping_) {
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) {
      if (stopping_) return;
      continue;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // A small receive buffer keeps the client's unacknowledged tail short.
    // Echo sessions never resume, so they keep the system's buffers, as a
    // plain server would.
    if (!options_.echo) {
      int rcv = 16384;
      ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &rcv, sizeof rcv);
    }
    auto conn = std::make_shared<Conn>();
    conn->fd = fd;
    std::lock_guard<std::mutex> l(mu_);
    if (stopping_) {
      ::close(fd);
      return;
    }
    conns_.push_back(conn);
    conn->writer = std::thread([this, conn] { WriteLoop(conn); });
    conn->reader = std::thread([this, conn] { Serve(conn); });
  }
}

void GameServer::WaitReleased() {
  std::unique_lock<std::mutex> l(mu_);
  holdCv_.wait(l, [this] { return !held_ || stopping_; });
}

void GameServer::Hold() {
  std::lock_guard<std::mutex> l(mu_);
  held_ = true;
}

void GameServer::Release() {
  std::lock_guard<std::mutex> l(mu_);
  held_ = false;
  holdCv_.notify_all();
}

void GameServer::Serve(std::shared_ptr<Conn> conn) {
  uint8_t hdr[2];
  if (!ReadExact(conn->fd, hdr, 2)) return conn->Shutdown();
  size_t len = (hdr[0] << 8) | hdr[1];
  std::string text(len, '\0');
  if (!ReadExact(conn->fd, reinterpret_cast<uint8_t*>(text.data()), len)) return conn->Shutdown();
  int attempt;
  bool fresh;
  {
    std::lock_guard<std::mutex> l(mu_);
    requests_.push_back(text);
    fresh = text.rfind("0\n", 0) == 0;
    attempt = fresh ? newConnAttempts_++ : reuseAttempts_++;
  }
  WaitReleased();
  if (fresh) {
    NewSession(conn, Split(text), attempt);
  } else {
    Resume(conn, text, attempt);
  }
}

void GameServer::Record(const std::shared_ptr<Conn>& conn) {
  conn->recording = true;
  uint8_t buf[8192];
  for (;;) {
    ssize_t r = ::recv(conn->fd, buf, sizeof buf, 0);
    if (r <= 0) break;
    std::lock_guard<std::mutex> l(mu_);
    recorded_.insert(recorded_.end(), buf, buf + r);
  }
  conn->Shutdown();
}

void GameServer::NewSession(const std::shared_ptr<Conn>& conn, const std::vector<std::string>& parts,
                            int attempt) {
  if (options_.newConnAnswer) {
    if (auto raw = options_.newConnAnswer(attempt)) {
      {
        std::lock_guard<std::mutex> l(mu_);
        recorded_.clear();
      }
      conn->Push(*raw, false);
      return Record(conn);
    }
  }
  std::optional<Bytes> pub;
  if (parts.size() < 5 || !(pub = UnB64(parts[1])) || pub->size() != 8) return conn->Shutdown();
  uint64_t pubC = FromLE64(pub->data());
  uint64_t priv = options_.fixedPrivateKey;
  while (priv == 0) RAND_bytes(reinterpret_cast<unsigned char*>(&priv), sizeof priv);
  auto s = std::make_shared<Session>();
  s->secret = LE64(PowMod(pubC, priv));
  Bytes key = DeriveKey(s->secret);
  s->enc = std::make_unique<Rc4>(key);
  s->dec = std::make_unique<Rc4>(key);
  {
    std::lock_guard<std::mutex> l(mu_);
    s->id = nextSession_++;
    lastSession_ = s->id;
    sessions_[s->id] = s;
    Bytes out = Frame(std::to_string(s->id) + "\n" + B64(LE64(PowMod(5, priv))));
    if (!options_.greeting.empty()) {
      Bytes ct = s->enc->Apply(options_.greeting);
      s->sent += static_cast<int64_t>(ct.size());
      s->sentLog.insert(s->sentLog.end(), ct.begin(), ct.end());
      out.insert(out.end(), ct.begin(), ct.end());
    }
    s->active = conn;
    conn->session = s;
    conn->Push(std::move(out), false);
  }
  ++accepted_;
  ReadLoop(conn, s);
}

void GameServer::Resume(const std::shared_ptr<Conn>& conn, const std::string& text, int attempt) {
  auto parts = Split(text);
  if (parts.size() != 4) return conn->Shutdown();
  std::string t = parts[0] + "\n" + parts[1] + "\n" + parts[2] + "\n";
  uint64_t id = std::stoull(parts[0]);
  int count = std::stoi(parts[1]);
  int64_t clientRecv = std::stoll(parts[2]);
  if (options_.reuseAnswer) {
    if (auto answer = options_.reuseAnswer(attempt)) {
      {
        std::lock_guard<std::mutex> l(mu_);
        recorded_.clear();
      }
      conn->Push(Frame(*answer), false);
      return Record(conn);
    }
  }
  std::shared_ptr<Conn> old;
  std::shared_ptr<Session> s;
  {
    std::lock_guard<std::mutex> l(mu_);
    auto it = sessions_.find(id);
    int code = 200;
    if (it == sessions_.end()) {
      code = 404;
    } else {
      s = it->second;
      if (Hmac(Hash(ToBytes(t)), s->secret) != UnB64(parts[3]) || count <= s->lastCount) code = 401;
      else if (options_.reuseCode) code = *options_.reuseCode;
      else if (clientRecv > s->sent || s->sent - clientRecv > static_cast<int64_t>(options_.resendWindow))
        code = 410;
    }
    if (code != 200) {
      if (s) sessions_.erase(id);
      conn->Push(Frame(std::to_string(s ? s->received : 0) + "\n" + std::to_string(code)), false);
      ++refused_;
      s.reset();
    } else {
      s->lastCount = count;
      Bytes out = Frame(std::to_string(s->received) + "\n200");
      out.insert(out.end(), s->sentLog.begin() + clientRecv, s->sentLog.end());
      old = s->active;
      s->active = conn;
      conn->session = s;
      // Counted before the answer goes out, so a client that sees it can
      // read the count.
      ++resumed_;
      conn->Push(std::move(out), false);
    }
  }
  if (old) old->Shutdown();
  if (!s) return;  // the client sees the refusal and closes
  ReadLoop(conn, s);
}

void GameServer::ReadLoop(const std::shared_ptr<Conn>& conn, const std::shared_ptr<Session>& s) {
  if (options_.echo) return EchoLoop(conn, s);
  uint8_t buf[8192];
  for (;;) {
    ssize_t r = ::recv(conn->fd, buf, sizeof buf, 0);
    if (r <= 0) break;
    std::unique_lock<std::mutex> l(mu_);
    if (s->active != conn) break;
    size_t n = static_cast<size_t>(r);
    int64_t budget = cutRecv_.load();
    bool cut = budget >= 0 && static_cast<int64_t>(n) >= budget;
    if (cut) {
      n = static_cast<size_t>(budget);
      cutRecv_ = -1;
    } else if (budget >= 0) {
      cutRecv_ = budget - static_cast<int64_t>(n);
    }
    s->dec->Apply(buf, n);
    s->received += static_cast<int64_t>(n);
    Bytes plain(buf, buf + n);
    if (OnData && n) OnData(s->id, plain);
    if (cut) {
      s->active = nullptr;
      l.unlock();
      break;
    }
  }
  {
    std::lock_guard<std::mutex> l(mu_);
    if (s->active == conn) s->active = nullptr;
  }
  conn->Shutdown();
}

// Three stages, each on a thread of its own: this one drains the socket, a
// decoder deciphers, the writer enciphers the answer. Echo sessions keep no
// resend log and never resume, so only the decoder touches the session's
// receive cipher.
void GameServer::EchoLoop(const std::shared_ptr<Conn>& conn, const std::shared_ptr<Session>& s) {
  if (options_.echoInline) {
    // The client sends only after the session's answer arrived, so the
    // writer thread has nothing left to write on this socket.
    Bytes buf(64 * 1024);
    for (;;) {
      ssize_t r = ::recv(conn->fd, buf.data(), buf.size(), 0);
      if (r <= 0) break;
      Bytes chunk(buf.begin(), buf.begin() + r);
      s->dec->Apply(chunk.data(), chunk.size());
      {
        std::lock_guard<std::mutex> l(mu_);
        if (s->active != conn) break;
        s->received += static_cast<int64_t>(chunk.size());
        s->sent += static_cast<int64_t>(chunk.size());
        if (OnData) OnData(s->id, chunk);
      }
      s->enc->Apply(chunk.data(), chunk.size());
      if (!WriteAll(conn->fd, chunk.data(), chunk.size())) break;
    }
    {
      std::lock_guard<std::mutex> l(mu_);
      if (s->active == conn) s->active = nullptr;
    }
    conn->Shutdown();
    return;
  }
  std::mutex qmu;
  std::condition_variable qcv;
  std::deque<Bytes> queue;
  bool drained = false;
  std::thread decoder([&] {
    for (;;) {
      std::deque<Bytes> batch;
      {
        std::unique_lock<std::mutex> l(qmu);
        qcv.wait(l, [&] { return drained || !queue.empty(); });
        if (queue.empty()) return;
        batch.swap(queue);
      }
      for (auto& chunk : batch) {
        s->dec->Apply(chunk.data(), chunk.size());
        {
          std::lock_guard<std::mutex> l(mu_);
          s->received += static_cast<int64_t>(chunk.size());
          s->sent += static_cast<int64_t>(chunk.size());
          if (OnData) OnData(s->id, chunk);
        }
        conn->Push(std::move(chunk), true, s->enc.get());
      }
    }
  });
  bool cut = false;
  Bytes buf(64 * 1024);
  while (!cut) {
    ssize_t r = ::recv(conn->fd, buf.data(), buf.size(), 0);
    if (r <= 0) break;
    size_t n = static_cast<size_t>(r);
    {
      std::lock_guard<std::mutex> l(mu_);
      if (s->active != conn) break;
      int64_t budget = cutRecv_.load();
      cut = budget >= 0 && static_cast<int64_t>(n) >= budget;
      if (cut) {
        n = static_cast<size_t>(budget);
        cutRecv_ = -1;
      } else if (budget >= 0) {
        cutRecv_ = budget - static_cast<int64_t>(n);
      }
    }
    if (n == 0) continue;
    {
      std::lock_guard<std::mutex> l(qmu);
      queue.emplace_back(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(n));
    }
    qcv.notify_one();
  }
  {
    std::lock_guard<std::mutex> l(qmu);
    drained = true;
  }
  qcv.notify_one();
  decoder.join();
  {
    std::lock_guard<std::mutex> l(mu_);
    if (s->active == conn) s->active = nullptr;
  }
  conn->Shutdown();
}

void GameServer::WriteLoop(std::shared_ptr<Conn> conn) {
  for (;;) {
    Conn::Out item;
    {
      std::unique_lock<std::mutex> l(conn->mu);
      conn->cv.wait(l, [&] { return conn->closed || !conn->out.empty(); });
      if (conn->out.empty()) return;
      item = std::move(conn->out.front());
      conn->out.pop_front();
    }
    if (item.encrypt) item.encrypt->Apply(item.bytes.data(), item.bytes.size());
    size_t n = item.bytes.size();
    bool cut = false;
    if (item.stream) {
      // Only the session's active connection spends the cut: a superseded
      // one still draining its queue would take a cut armed for its
      // successor, which then never comes.
      std::lock_guard<std::mutex> l(mu_);
      int64_t budget = cutSent_.load();
      if (!conn->session || conn->session->active != conn) {
        budget = -1;
      }
      if (budget >= 0 && static_cast<int64_t>(n) >= budget) {
        n = static_cast<size_t>(budget);
        cutSent_ = -1;
        cut = true;
      } else if (budget >= 0) {
        cutSent_ = budget - static_cast<int64_t>(n);
      }
    }
    if (!WriteAll(conn->fd, item.bytes.data(), n) || cut) {
      Cut(conn);
      return;
    }
  }
}

void GameServer::Cut(const std::shared_ptr<Conn>& conn) {
  {
    std::lock_guard<std::mutex> l(mu_);
    if (conn->session && conn->session->active == conn) conn->session->active = nullptr;
  }
  conn->Shutdown();
}

void GameServer::CutActive() {
  std::shared_ptr<Conn> c;
  {
    std::lock_guard<std::mutex> l(mu_);
    auto it = sessions_.find(lastSession_);
    if (it != sessions_.end()) c = it->second->active;
  }
  if (c) Cut(c);
}

void GameServer::Send(uint64_t session, const Bytes& plain) {
  std::lock_guard<std::mutex> l(mu_);
  auto it = sessions_.find(session);
  if (it == sessions_.end()) return;
  auto& s = *it->second;
  Bytes ct = s.enc->Apply(plain);
  s.sent += static_cast<int64_t>(ct.size());
  s.sentLog.insert(s.sentLog.end(), ct.begin(), ct.end());
  if (s.active) s.active->Push(std::move(ct), true);
}

std::vector<std::string> GameServer::Requests() const {
  std::lock_guard<std::mutex> l(mu_);
  return requests_;
}
Bytes GameServer::RecordedRaw() const {
  std::lock_guard<std::mutex> l(mu_);
  return recorded_;
}
uint64_t GameServer::LastSession() const {
  std::lock_guard<std::mutex> l(mu_);
  return lastSession_;
}
int64_t GameServer::ReceivedBy(uint64_t session) const {
  std::lock_guard<std::mutex> l(mu_);
  auto it = sessions_.find(session);
  return it == sessions_.end() ? -1 : it->second->received;
}
int64_t GameServer::SentBy(uint64_t session) const {
  std::lock_guard<std::mutex> l(mu_);
  auto it = sessions_.find(session);
  return it == sessions_.end() ? -1 : it->second->sent;
}
bool GameServer::HasActive(uint64_t session) const {
  std::lock_guard<std::mutex> l(mu_);
  auto it = sessions_.find(session);
  return it != sessions_.end() && it->second->active != nullptr;
}

}  // namespace gametest
