#pragma once
// The certificate hook of HTTP requests. The chain and the host name are
// always verified by the transport; a handler can only add refusals (say, a
// pinned key), it can never accept a certificate the normal check refused.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class CertificateHandler {
 public:
  virtual ~CertificateHandler() = default;

  // Called on the network thread during the TLS handshake with the server's
  // certificate (DER). The default applies the normal validation.
  virtual bool ValidateCertificate(const std::vector<std::uint8_t>& certificateData);

  virtual void Dispose() { disposed_ = true; }
  bool IsDisposed() const { return disposed_; }

  // The normal validation of a server certificate: chain to the trusted
  // roots and, during a handshake, the host name. Called from inside a
  // handshake it answers for the peer's own chain (with its intermediates);
  // called outside one, it checks the certificate alone against the roots.
  static bool NormalValidation(const std::vector<std::uint8_t>& certificateData);

 private:
  std::atomic<bool> disposed_{false};
};

// The roots every request trusts: the system store plus any CA files added
// here (tests add their own test authority).
namespace CertificateTrust {
// PEM file with one or more CA certificates. False (and a log line) when it
// holds none that parse.
bool AddTrustedCaFile(const std::filesystem::path& pemFile);
void ClearTrustedCaFiles();
bool HasExtraRoots();
}  // namespace CertificateTrust

}  // namespace platform
