#include "network/RingBuffer.h"

#include <cstring>
#include <stdexcept>

namespace Oskrel::Network {

namespace {
[[noreturn]] void OutOfRange() { throw std::invalid_argument("argument out of range"); }
}  // namespace

RingBuffer::RingBuffer(int capa) {
  if (capa <= 0) OutOfRange();
  buff_.resize(static_cast<size_t>(capa));
}

int RingBuffer::Length() const { return full_ ? static_cast<int>(buff_.size()) : wpos_; }

void RingBuffer::Write(const Bytes& buff, int offset, int count) {
  if (offset < 0 || count < 0 || static_cast<size_t>(offset) > buff.size() ||
      static_cast<size_t>(count) > buff.size() - static_cast<size_t>(offset))
    OutOfRange();
  Write(buff.data() + offset, static_cast<size_t>(count));
}

void RingBuffer::Write(const Bytes& buff) { Write(buff.data(), buff.size()); }

void RingBuffer::Write(const uint8_t* data, size_t count) {
  const size_t c = buff_.size();
  if (count == 0) return;
  if (count >= c) {
    std::memcpy(buff_.data(), data + (count - c), c);
    full_ = true;
    wpos_ = 0;
    return;
  }
  const size_t room = c - static_cast<size_t>(wpos_);
  if (count < room) {
    std::memcpy(buff_.data() + wpos_, data, count);
    wpos_ += static_cast<int>(count);
    return;
  }
  std::memcpy(buff_.data() + wpos_, data, room);
  std::memcpy(buff_.data(), data + room, count - room);
  full_ = true;
  wpos_ = static_cast<int>(count - room);
}

std::optional<Bytes> RingBuffer::Read(int count) const {
  if (count < 0) OutOfRange();
  if (count > Length()) return std::nullopt;
  const size_t n = static_cast<size_t>(count);
  const size_t w = static_cast<size_t>(wpos_);
  Bytes out(n);
  if (n == 0) return out;
  if (n <= w) {
    std::memcpy(out.data(), buff_.data() + (w - n), n);
  } else {
    const size_t k = n - w;
    std::memcpy(out.data(), buff_.data() + (buff_.size() - k), k);
    std::memcpy(out.data() + k, buff_.data(), w);
  }
  return out;
}

void RingBuffer::Clear() {
  full_ = false;
  wpos_ = 0;
}

}  // namespace Oskrel::Network
