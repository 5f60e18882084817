#pragma once
// The resend window: keeps the last `capa` bytes written.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "network/Bytes.h"

namespace Oskrel::Network {

class RingBuffer {
 public:
  // Throws std::invalid_argument("argument out of range") for capa <= 0.
  explicit RingBuffer(int capa);

  int Length() const;
  // Throws std::invalid_argument("argument out of range") when the slice
  // does not lie inside buff; nothing is written then.
  void Write(const Bytes& buff, int offset, int count);
  void Write(const Bytes& buff);
  void Write(const uint8_t* data, size_t count);
  // The last `count` bytes written, oldest first; nullopt when fewer are held.
  std::optional<Bytes> Read(int count) const;
  void Clear();

 private:
  Bytes buff_;
  bool full_ = false;
  int wpos_ = 0;
};

}  // namespace Oskrel::Network
