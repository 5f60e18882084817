#pragma once
// Between the HTTP transport and the certificate code: the extra roots go
// into every handshake's store, and the peer check runs the normal
// validation first and the request's handler after it.

#include <openssl/types.h>

#include <string>

namespace platform {

class CertificateHandler;

namespace TlsVerify {
// Adds the extra trusted roots to a handshake's store.
void AddExtraRoots(X509_STORE* store);
// The peer check of one handshake: 1 to accept, 0 to refuse. Never throws.
// rejectedByHandler is set when the chain passed and the handler refused.
int VerifyPeer(X509_STORE_CTX* ctx, CertificateHandler* handler, const std::string& host,
               bool& rejectedByHandler);
}  // namespace TlsVerify

}  // namespace platform
