#include "network/RC4.h"

#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelCryptoRC4) {
  using Oskrel::Crypto::RC4;
  Class<RC4>("Oskrel.Crypto.RC4")
      .Constructor<Oskrel::Bytes>()
      .Method("XORKeyStream", [](RC4& rc4, const Oskrel::Bytes& data) { return rc4.XORKeyStream(data); });
}
