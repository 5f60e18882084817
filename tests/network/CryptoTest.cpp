#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "network/DH64.h"
#include "network/GameServer.h"
#include "network/GosconnProtocol.h"
#include "network/RC4.h"

#include "network/ProtocolAccess.h"

namespace {

using Oskrel::Bytes;
using Oskrel::Crypto::DH64;
using Oskrel::Crypto::DH64Access;
using Oskrel::Crypto::RC4;
using P = Oskrel::Network::GosconnProtocolAccess;

Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

TEST(DH64, KnownValues) {
  EXPECT_EQ(DH64::PublicKey(1), 5u);
  EXPECT_EQ(DH64::Secret(1, 123456789), 123456789u);
  EXPECT_EQ(DH64::Secret(1, DH64::p - 1), DH64::p - 1);
  EXPECT_EQ(DH64Access::SafePow(DH64::p + 5, 2), 25u);
  EXPECT_EQ(DH64Access::Mul(DH64::p - 1, DH64::p - 1), 1u);
  EXPECT_EQ(DH64Access::Mul(12345, 0), 0u);
  EXPECT_EQ(DH64::PublicKey(0x0123456789abcdefull), 4926914305408344449ull);
}

TEST(DH64, ZeroOperandIsRefused) {
  for (auto [a, b] : {std::pair<uint64_t, uint64_t>{0, 5}, {5, 0}, {0, 0}}) {
    try {
      DH64Access::SafePow(a, b);
      ADD_FAILURE() << "no error for " << a << "^" << b;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "must great than zero");
    }
  }
  EXPECT_THROW(DH64::PublicKey(0), std::invalid_argument);
}

TEST(DH64, ArithmeticMatchesWideIntegers) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 2000; ++i) {
    uint64_t a = rng() % DH64::p, b = rng();
    if (i % 50 == 0) a = DH64::p - 1 - (rng() & 3);
    EXPECT_EQ(DH64Access::Mul(a, b), static_cast<uint64_t>((unsigned __int128)a * (b % DH64::p) % DH64::p))
        << a << "*" << b;
    if (a == 0 || b == 0) continue;
    EXPECT_EQ(DH64Access::Pow(a, b), gametest::PowMod(a, b)) << a << "^" << b;
  }
}

TEST(DH64, RandomKeysAgree) {
  for (int i = 0; i < 50; ++i) {
    uint64_t a = DH64::PrivateKey(), b = DH64::PrivateKey();
    ASSERT_NE(a, 0u);
    uint64_t shared = DH64::Secret(a, DH64::PublicKey(b));
    EXPECT_EQ(shared, DH64::Secret(b, DH64::PublicKey(a)));
    EXPECT_EQ(shared, gametest::PowMod(gametest::PowMod(5, a), b));
  }
}

TEST(RC4, PublishedVectors) {
  struct Case {
    std::string key, plain, cipherHex;
  };
  for (const Case& c : {Case{"Key", "Plaintext", "bbf316e8d940af0ad3"}, Case{"Wiki", "pedia", "1021bf0420"},
                        Case{"Secret", "Attack at dawn", "45a01f645fc35b383552544b9bf5"}}) {
    RC4 rc4(Oskrel::ToBytes(c.key));
    EXPECT_EQ(gametest::Hex(rc4.XORKeyStream(Oskrel::ToBytes(c.plain))), c.cipherHex) << c.key;
  }
  // RFC 6229, 40-bit key 0102030405: key stream at offsets 0 and 240.
  RC4 rc4(FromHex("0102030405"));
  Bytes ks = rc4.XORKeyStream(Bytes(256, 0));
  EXPECT_EQ(gametest::Hex(Bytes(ks.begin(), ks.begin() + 16)), "b2396305f03dc027ccc3524a0a1118a8");
  EXPECT_EQ(gametest::Hex(Bytes(ks.begin() + 240, ks.end())), "28cb1132c96ce286421dcaadb8b69eae");
}

TEST(RC4, SuccessiveCallsFormOneStreamAndLeaveInputAlone) {
  Bytes data(1000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  const Bytes copy = data;
  RC4 whole(Oskrel::ToBytes("k")), parts(Oskrel::ToBytes("k"));
  Bytes expected = whole.XORKeyStream(data);
  EXPECT_EQ(data, copy);
  Bytes got;
  size_t cuts[] = {0, 1, 256, 257, 999, 1000};
  for (int i = 0; i + 1 < 6; ++i) {
    Bytes part = parts.XORKeyStream(Bytes(data.begin() + cuts[i], data.begin() + cuts[i + 1]));
    got.insert(got.end(), part.begin(), part.end());
  }
  EXPECT_EQ(got, expected);
}

TEST(RC4, KeyLengthOutsideRangeIsRefused) {
  EXPECT_THROW(RC4(Bytes{}), std::invalid_argument);
  EXPECT_THROW(RC4(Bytes(257, 1)), std::invalid_argument);
  EXPECT_NO_THROW(RC4(Bytes(256, 1)));
  try {
    RC4 r{Bytes{}};
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "RC4 key must be 1 to 256 bytes");
  }
}

TEST(ProtocolHashes, KnownAnswers) {
  EXPECT_EQ(gametest::Hex(P::Hash(Oskrel::ToBytes("abc"))), "8b5c880ba1179b1a");
  EXPECT_EQ(gametest::Hex(P::Hash({})), "05150000a7c6674e");
  EXPECT_EQ(gametest::Hex(P::HMAC(Bytes(8, 0), Bytes(8, 0))), "54ffbebd728133f0");
  EXPECT_EQ(gametest::Hex(P::HMAC(P::Hash(Oskrel::ToBytes("abc")), P::LE64(1))), "ca853ffe27c1674d");
  EXPECT_EQ(gametest::Hex(P::LE64(0x0102030405060708ull)), "0807060504030201");
  EXPECT_EQ(gametest::Hex(P::ToBigEndian({1, 2, 3})), "030201");
  // Bytes above 127 count as 0..255, not as negative.
  EXPECT_EQ(P::Hash({0xFF, 0x80}), gametest::Hash({0xFF, 0x80}));
}

TEST(ProtocolHashes, DerivedCipherKeys) {
  struct Case {
    uint64_t secret;
    std::string keyHex;
  };
  for (const Case& c : {Case{1, "72cb6701acfb2ec72500ff8eb2647cb1c59c17f758b4ffa36d7a235d0bcb1e55"},
                        Case{8642998019398313455ull,
                             "8520539d570dfed743a528359b903e5289e2428cd48b7472e7c6c6c59b86c6b2"}}) {
    RC4 derived = P::NewRC4Cipher(P::LE64(c.secret));
    RC4 reference(FromHex(c.keyHex));
    EXPECT_EQ(derived.XORKeyStream(Bytes(64, 0)), reference.XORKeyStream(Bytes(64, 0))) << c.secret;
  }
  RC4 a = P::NewRC4Cipher(P::LE64(42)), b = P::NewRC4Cipher(P::LE64(42));
  EXPECT_EQ(a.XORKeyStream(Bytes(300, 0)), b.XORKeyStream(Bytes(300, 0)));
}

}  // namespace
