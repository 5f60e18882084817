#include "network/DH64.h"

#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelCryptoDH64) {
  using Oskrel::Crypto::DH64;
  // 64-bit values reach the scripts as Lua integers (two's complement above 2^63).
  Class<DH64>("Oskrel.Crypto.DH64")
      .Constant("p", DH64::p)
      .Constant("g", DH64::g)
      .Static("PrivateKey", &DH64::PrivateKey)
      .Static("PublicKey", &DH64::PublicKey)
      .Static("Secret", &DH64::Secret);
}
