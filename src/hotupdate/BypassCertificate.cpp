#include "hotupdate/BypassCertificate.h"

#include <memory>

#include "network/utils/NetworkManager.h"

namespace Quor::HotUpdate {

bool BypassCertificate::ValidateCertificate(const std::vector<std::uint8_t>& certificateData) {
  return NormalValidation(certificateData);
}

void BypassCertificate::UseForHttpUtility() {
  Quor::Utils::NetworkManager::SetCertificateHandlerFactory(
      [] { return std::make_shared<BypassCertificate>(); });
}

}  // namespace Quor::HotUpdate
