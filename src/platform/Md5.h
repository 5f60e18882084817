#pragma once
// MD5 on OpenSSL's EVP, fed in pieces. Every digest of the host goes through
// here: file checks, body checks while downloading, the protocol's keyed
// digest.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace platform {

class Md5 {
 public:
  using Digest = std::array<std::uint8_t, 16>;

  Md5();  // throws std::runtime_error when the digest is unavailable
  Md5(Md5&&) noexcept;
  Md5& operator=(Md5&&) noexcept;
  ~Md5();

  void Update(const void* data, size_t size);
  void Update(std::span<const std::uint8_t> d) { Update(d.data(), d.size()); }
  void Update(std::string_view s) { Update(s.data(), s.size()); }

  // Drops what was fed so far and starts a new digest.
  void Reset();
  // Ends this digest; the object starts a new one afterwards.
  Digest Final();
  std::string FinalHex();

  static std::string Hex(std::span<const std::uint8_t> bytes);  // lower case
  static std::string HexOf(std::string_view data);

 private:
  std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> ctx_;
};

}  // namespace platform
