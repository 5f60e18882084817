#include "platform/Md5.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

// Fetched once: naming the digest on every start makes the library look it
// up among its providers each time, which costs more than hashing a small file.
const EVP_MD* Algorithm() {
  static const EVP_MD* md = [] {
    // No clean-up of the library at exit: it would free the digest under a
    // hashing thread that outlives main (an abandoned temp-file hasher), and
    // the process's end frees it anyway.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    const EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return fetched ? fetched : EVP_md5();
  }();
  return md;
}

void Init(EVP_MD_CTX* ctx) {
  if (ctx == nullptr || EVP_DigestInit_ex(ctx, Algorithm(), nullptr) != 1) throw std::runtime_error("MD5 unavailable");
}

}  // namespace

Md5::Md5() : ctx_(EVP_MD_CTX_new(), EVP_MD_CTX_free) { Init(ctx_.get()); }
Md5::Md5(Md5&&) noexcept = default;
Md5& Md5::operator=(Md5&&) noexcept = default;
Md5::~Md5() = default;

void Md5::Update(const void* data, size_t size) {
  if (size > 0) EVP_DigestUpdate(ctx_.get(), data, size);
}

void Md5::Reset() { Init(ctx_.get()); }

Md5::Digest Md5::Final() {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  if (EVP_DigestFinal_ex(ctx_.get(), out, &n) != 1 || n != 16) throw std::runtime_error("MD5 failed");
  Init(ctx_.get());
  Digest d;
  std::copy(out, out + 16, d.begin());
  return d;
}

std::string Md5::FinalHex() { return Hex(Final()); }

std::string Md5::Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out(bytes.size() * 2, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 15];
  }
  return out;
}

std::string Md5::HexOf(std::string_view data) {
  Md5 m;
  m.Update(data);
  return m.FinalHex();
}

}  // namespace platform
