#pragma once
// Loopback HTTP(S) servers for the HTTP tests: a cpp-httplib server on
// 127.0.0.1 at a free port that records what it saw, a test certificate
// authority made with OpenSSL at test time, and a frame pump.
// Header-only: only executables that link cpp-httplib include it.

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/JobQueue.h"

namespace testsupport {

namespace fs = std::filesystem;

// What the server was sent.
struct SeenRequest {
  std::string method;
  std::string path;
  httplib::Headers headers;
  std::string body;
  httplib::Params params;  // query and url-encoded form fields, decoded

  std::string Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
  bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
  std::vector<std::string> Param(const std::string& name) const {
    std::vector<std::string> out;
    auto range = params.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
    return out;
  }
};

class LoopbackHttpServer {
 public:
  LoopbackHttpServer() : server_(std::make_unique<httplib::Server>()), scheme_("http") { Init(); }
  // TLS with the given certificate and key (PEM files).
  LoopbackHttpServer(const fs::path& cert, const fs::path& key)
      : server_(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str())), scheme_("https") {
    if (!server_->is_valid()) throw std::runtime_error("TLS server could not load its certificate");
    Init();
  }
  ~LoopbackHttpServer() {
    ReleaseStalls();
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }

  httplib::Server& server() { return *server_; }

  // Binds to a free port and serves on its own thread. Register handlers first.
  void Start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("could not bind a loopback port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() before the accept loop runs would be lost and the join would hang.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
  }

  std::vector<SeenRequest> Requests() const {
    std::lock_guard lock(mu_);
    return seen_;
  }

  // A handler that holds the answer until ReleaseStalls (or the server ends).
  httplib::Server::Handler StallingHandler() {
    return [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(stallMu_);
      ++stallsEntered_;
      stallCv_.wait_for(lock, std::chrono::seconds(60), [this] { return released_; });
      res.set_content("late", "text/plain");
    };
  }
  // For content providers that stop mid-body until released.
  void AwaitRelease() {
    std::unique_lock lock(stallMu_);
    stallCv_.wait_for(lock, std::chrono::seconds(60), [this] { return released_; });
  }
  int StallsEntered() {
    std::lock_guard lock(stallMu_);
    return stallsEntered_;
  }
  void ReleaseStalls() {
    {
      std::lock_guard lock(stallMu_);
      released_ = true;
    }
    stallCv_.notify_all();
  }

 private:
  void Init() {
    // One request per connection: a kept-alive connection would hold the
    // server's shutdown for its idle time-out.
    server_->set_keep_alive_max_count(1);
    // Recorded before the answer goes out: the logger only runs once the
    // body is written, so a client could finish before its request is seen.
    server_->set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) {
      std::lock_guard lock(mu_);
      seen_.push_back({req.method, req.path, req.headers, req.body, req.params});
    });
  }

  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mu_;
  std::vector<SeenRequest> seen_;
  std::mutex stallMu_;
  std::condition_variable stallCv_;
  bool released_ = false;
  int stallsEntered_ = 0;
};

// Runs `frame` (the main-thread jobs when none is given: a test without a
// runtime) until `done` holds. A frame of the runtime drains the jobs in
// its first phase. The bound (about 30 s) only keeps a broken test from
// hanging; nothing asserts on time.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& frame = {}) {
  for (int i = 0; i < 30000; ++i) {
    if (frame) frame();
    else platform::MainThreadJobs().RunPending();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A test certificate authority, a server certificate it signed for
// 127.0.0.1 and localhost, one it signed for another host name, and a
// self-signed server certificate, as PEM.
struct TestCertificates {
  fs::path caCert;
  fs::path serverCert, serverKey;
  fs::path wrongHostCert, wrongHostKey;
  fs::path selfSignedCert, selfSignedKey;

  static TestCertificates Create(const fs::path& dir) {
    TestCertificates c;
    EVP_PKEY* caKey = EVP_EC_gen("P-256");
    X509* ca = MakeCert(caKey, nullptr, caKey, "Quor Test CA", true, 1);
    EVP_PKEY* serverKey = EVP_EC_gen("P-256");
    X509* server = MakeCert(serverKey, ca, caKey, "127.0.0.1", false, 2);
    EVP_PKEY* wrongKey = EVP_EC_gen("P-256");
    X509* wrong = MakeCert(wrongKey, ca, caKey, "elsewhere.invalid", false, 4, "DNS:elsewhere.invalid");
    EVP_PKEY* selfKey = EVP_EC_gen("P-256");
    X509* self = MakeCert(selfKey, nullptr, selfKey, "127.0.0.1", false, 3);

    c.caCert = dir / "ca.pem";
    c.serverCert = dir / "server.pem";
    c.serverKey = dir / "server.key";
    c.selfSignedCert = dir / "self.pem";
    c.selfSignedKey = dir / "self.key";
    WriteCert(c.caCert, ca);
    WriteCert(c.serverCert, server);
    WriteKey(c.serverKey, serverKey);
    c.wrongHostCert = dir / "wrong.pem";
    c.wrongHostKey = dir / "wrong.key";
    WriteCert(c.wrongHostCert, wrong);
    WriteKey(c.wrongHostKey, wrongKey);
    WriteCert(c.selfSignedCert, self);
    WriteKey(c.selfSignedKey, selfKey);
    for (X509* x : {ca, server, wrong, self}) X509_free(x);
    for (EVP_PKEY* k : {caKey, serverKey, wrongKey, selfKey}) EVP_PKEY_free(k);
    return c;
  }

  // The DER bytes of a PEM certificate file.
  static std::vector<std::uint8_t> Der(const fs::path& pem) {
    FILE* f = std::fopen(pem.c_str(), "rb");
    if (f == nullptr) return {};
    X509* x = PEM_read_X509(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    if (x == nullptr) return {};
    int len = i2d_X509(x, nullptr);
    std::vector<std::uint8_t> der(static_cast<size_t>(len));
    unsigned char* p = der.data();
    i2d_X509(x, &p);
    X509_free(x);
    return der;
  }

 private:
  static void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext == nullptr) throw std::runtime_error("bad certificate extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }

  static X509* MakeCert(EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, const char* cn, bool isCa,
                        long serial, const char* altNames = "IP:127.0.0.1,DNS:localhost") {
    X509* x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 7 * 24 * 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1,
                               -1, 0);
    X509* signer = issuer != nullptr ? issuer : x;
    X509_set_issuer_name(x, X509_get_subject_name(signer));
    AddExt(x, signer, NID_subject_key_identifier, "hash");
    if (isCa) {
      AddExt(x, signer, NID_basic_constraints, "critical,CA:TRUE");
      AddExt(x, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
      AddExt(x, signer, NID_basic_constraints, "critical,CA:FALSE");
      AddExt(x, signer, NID_key_usage, "critical,digitalSignature");
      AddExt(x, signer, NID_ext_key_usage, "serverAuth");
      AddExt(x, signer, NID_subject_alt_name, altNames);
    }
    if (issuer != nullptr) AddExt(x, signer, NID_authority_key_identifier, "keyid:always");
    X509_sign(x, issuerKey, EVP_sha256());
    return x;
  }

  static void WriteCert(const fs::path& p, X509* x) {
    FILE* f = std::fopen(p.c_str(), "wb");
    PEM_write_X509(f, x);
    std::fclose(f);
  }
  static void WriteKey(const fs::path& p, EVP_PKEY* k) {
    FILE* f = std::fopen(p.c_str(), "wb");
    PEM_write_PrivateKey(f, k, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
  }
};

}  // namespace testsupport
