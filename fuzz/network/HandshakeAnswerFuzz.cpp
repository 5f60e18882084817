// Handshake answers from a hostile server: the first byte picks the state
// (awaiting a new-session answer or a resume answer), the rest arrives in
// reads split at offsets drawn from the input. Nothing may crash or read
// past a buffer; refusals only log.
#include <cstddef>
#include <cstdint>

#include "network/GosconnProtocol.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static bool quiet = [] {
    platform::Debug::SetEnabled(false);
    return true;
  }();
  (void)quiet;
  using Oskrel::Bytes;
  Oskrel::Network::GosconnProtocol p(64, [](const Bytes&) { return true; });
  const bool resume = data[0] & 1;
  const size_t split = data[1];
  data += 2;
  size -= 2;
  p.OnConnected(true, "fuzz");
  if (resume) {
    // A fixed valid answer opens a session, some bytes flow, then the link drops.
    static const uint8_t kAnswer[] = {0, 14, '1', '\n', 'B', 'Q', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', '='};
    p.ProcessRecvData(Bytes(kAnswer, kAnswer + sizeof kAnswer));
    if (p.Handshaked()) p.ProcessSendData(Bytes(100, 1));
    p.OnConnected(false, "fuzz");
    p.OnConnected(true, "fuzz");
  }
  size_t first = size ? split % (size + 1) : 0;
  p.ProcessRecvData(Bytes(data, data + first));
  p.ProcessRecvData(Bytes(data + first, data + size));
  if (p.Handshaked()) p.ProcessSendData(Bytes(3, 2));
  return 0;
}
