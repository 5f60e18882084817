#pragma once
// The certificate handler of the update requests and the HTTP utility's
// POSTs. Despite its name it bypasses nothing: it applies the platform's
// normal validation (chain to the trusted roots and the host name).

#include <cstdint>
#include <vector>

#include "platform/net/CertificateHandler.h"

namespace Quor::HotUpdate {

class BypassCertificate : public platform::CertificateHandler {
 public:
  bool ValidateCertificate(const std::vector<std::uint8_t>& certificateData) override;
  static bool Exist() { return true; }

  // Makes the HTTP utility attach a BypassCertificate to its POST requests
  // (the utility's layer cannot name this type). Called once at start-up.
  static void UseForHttpUtility();
};

}  // namespace Quor::HotUpdate
