/*
 * Verifies TLS server certificates with OpenSSL and lets a request's handler refuse one whose
 * chain has passed. VerifyPeer checks the chain, matches the host name, leaves that answer in a
 * thread-local record and calls the handler. NormalValidation answers from the record when asked
 * about the same certificate, and otherwise verifies the certificate alone against a new store.
 * Extra roots read from PEM files sit in one mutex-guarded list and are added to a store on
 * request.
 */
#include "platform/net/CertificateHandler.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/Log.h"
#include "platform/net/TlsVerify.h"

namespace platform {
namespace {

std::mutex gRootsMu;
std::vector<X509*> gRoots;  // owned, freed by ClearTrustedCaFiles

// The handshake being checked on this thread, so that the default
// validation answers for the peer's real chain and host name.
struct HandshakeContext {
  // Points into VerifyPeer's stack frame, so it is valid only while the handler runs.
  const std::vector<std::uint8_t>* der;
  // The host name match; the chain has already passed when this is set.
  bool result;
};
thread_local const HandshakeContext* tHandshake = nullptr;

struct StoreDeleter {
  void operator()(X509_STORE* s) const { X509_STORE_free(s); }
};
struct StoreCtxDeleter {
  void operator()(X509_STORE_CTX* c) const { X509_STORE_CTX_free(c); }
};
struct X509Deleter {
  void operator()(X509* x) const { X509_free(x); }
};

// The first i2d_X509 call only measures. The second writes and advances the pointer it is given,
// hence the separate p.
std::vector<std::uint8_t> ToDer(X509* cert) {
  int len = i2d_X509(cert, nullptr);
  if (len <= 0) return {};
  std::vector<std::uint8_t> der(static_cast<size_t>(len));
  unsigned char* p = der.data();
  i2d_X509(cert, &p);
  return der;
}

bool HostMatches(X509* leaf, std::string host) {
  // A URL writes an IPv6 host in brackets, so "[::1]" is checked as "::1".
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty()) return false;
  // An IP literal is checked against the IP entries, a name against the DNS ones.
  if (X509_check_ip_asc(leaf, host.c_str(), 0) == 1) return true;
  // OpenSSL returns negative values for errors, so comparing with 1 turns an error into a
  // mismatch.
  return X509_check_host(leaf, host.data(), host.size(), 0, nullptr) == 1;
}

}  // namespace

bool CertificateHandler::ValidateCertificate(const std::vector<std::uint8_t>& certificateData) {
  return NormalValidation(certificateData);
}

bool CertificateHandler::NormalValidation(const std::vector<std::uint8_t>& certificateData) {
  if (tHandshake != nullptr && *tHandshake->der == certificateData) return tHandshake->result;

  const unsigned char* p = certificateData.data();
  std::unique_ptr<X509, X509Deleter> cert(
      d2i_X509(nullptr, &p, static_cast<long>(certificateData.size())));
  if (!cert) {
    ERR_clear_error();
    return false;
  }
  std::unique_ptr<X509_STORE, StoreDeleter> store(X509_STORE_new());
  std::unique_ptr<X509_STORE_CTX, StoreCtxDeleter> ctx(X509_STORE_CTX_new());
  if (!store || !ctx) return false;
  X509_STORE_set_default_paths(store.get());
  TlsVerify::AddExtraRoots(store.get());
  // No intermediates are passed, so a leaf issued by one fails here unless the store can supply
  // the issuer.
  bool ok = X509_STORE_CTX_init(ctx.get(), store.get(), cert.get(), nullptr) == 1 &&
            X509_STORE_CTX_set_purpose(ctx.get(), X509_PURPOSE_SSL_SERVER) == 1 &&
            X509_verify_cert(ctx.get()) == 1;
  ERR_clear_error();
  return ok;
}

namespace CertificateTrust {

bool AddTrustedCaFile(const std::filesystem::path& pemFile) {
  FILE* f = std::fopen(pemFile.c_str(), "rb");
  if (f == nullptr) {
    Debug::LogError("CertificateTrust: cannot open CA file " + pemFile.string());
    return false;
  }
  // These raw pointers are owned here until gRoots takes them. Reading stops at the first block
  // that does not parse, and the certificates before it are kept.
  std::vector<X509*> read;
  while (X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr)) read.push_back(cert);
  std::fclose(f);
  ERR_clear_error();  // the end of the file reads as an error
  if (read.empty()) {
    Debug::LogError("CertificateTrust: no certificate in CA file " + pemFile.string());
    return false;
  }
  std::lock_guard lock(gRootsMu);
  gRoots.insert(gRoots.end(), read.begin(), read.end());
  return true;
}

void ClearTrustedCaFiles() {
  std::lock_guard lock(gRootsMu);
  for (X509* cert : gRoots) X509_free(cert);
  gRoots.clear();
}

bool HasExtraRoots() {
  std::lock_guard lock(gRootsMu);
  return !gRoots.empty();
}

}  // namespace CertificateTrust

namespace TlsVerify {

void AddExtraRoots(X509_STORE* store) {
  std::lock_guard lock(gRootsMu);
  for (X509* cert : gRoots) X509_STORE_add_cert(store, cert);  // takes its own reference
  ERR_clear_error();  // a root already in the store is not a failure
}

int VerifyPeer(X509_STORE_CTX* ctx, CertificateHandler* handler, const std::string& host,
               bool& rejectedByHandler) {
  bool chainOk = X509_verify_cert(ctx) == 1;
  if (!chainOk || handler == nullptr) return chainOk ? 1 : 0;

  X509* leaf = X509_STORE_CTX_get0_cert(ctx);
  std::vector<std::uint8_t> der = leaf != nullptr ? ToDer(leaf) : std::vector<std::uint8_t>{};
  HandshakeContext hc{&der, leaf != nullptr && HostMatches(leaf, host)};
  tHandshake = &hc;
  bool accepted = false;
  // An exception must not unwind through OpenSSL's C frames. One that is caught leaves accepted
  // false, which refuses the peer.
  try {
    accepted = handler->ValidateCertificate(der);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Certificate handler failed: ") + e.what());
  } catch (...) {
    Debug::LogError("Certificate handler failed");
  }
  // hc and der die with this call, so the thread must not keep pointing at them.
  tHandshake = nullptr;
  ERR_clear_error();
  if (!accepted) {
    rejectedByHandler = true;
    X509_STORE_CTX_set_error(ctx, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
  }
  return 1;
}

}  // namespace TlsVerify
}  // namespace platform
