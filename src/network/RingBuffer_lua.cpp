#include "network/RingBuffer.h"

#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelNetworkRingBuffer) {
  using Oskrel::Network::RingBuffer;
  Class<RingBuffer>("Oskrel.Network.RingBuffer")
      .Constructor<int>()
      .Method("Length", &RingBuffer::Length)
      .Method("Write", [](RingBuffer& r, const Oskrel::Bytes& b, int offset, int count) { r.Write(b, offset, count); })
      .Method("Write", [](RingBuffer& r, const Oskrel::Bytes& b) { r.Write(b); })
      .Method("Read", &RingBuffer::Read)
      .Method("Clear", &RingBuffer::Clear);
}
