#include "network/SharedRC4.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Oskrel::Crypto {

namespace {
// Spare blocks kept for reuse, so a steady stream allocates nothing.
constexpr size_t kMaxSpare = 4;

void XorInto(const uint8_t* in, const uint8_t* ks, uint8_t* out, size_t n) {
  size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    uint64_t a, b;
    std::memcpy(&a, in + k, 8);
    std::memcpy(&b, ks + k, 8);
    a ^= b;
    std::memcpy(out + k, &a, 8);
  }
  for (; k < n; ++k) out[k] = in[k] ^ ks[k];
}
}  // namespace

std::pair<SharedRC4::Side, SharedRC4::Side> SharedRC4::Pair(const RC4& cipher, size_t blockSize, size_t maxKept) {
  auto stream = std::make_shared<SharedRC4>(cipher, blockSize, maxKept);
  return {Side(stream, 0), Side(stream, 1)};
}

SharedRC4::SharedRC4(const RC4& cipher, size_t blockSize, size_t maxKept)
    : generator_(cipher), blockSize_(blockSize), maxKept_(maxKept) {
  if (blockSize_ == 0 || maxKept_ < 2 * blockSize_) throw std::invalid_argument("argument out of range");
}

void SharedRC4::Apply(int index, const uint8_t* in, uint8_t* out, size_t size) {
  Reader& r = readers_[index];
  while (size) {
    size_t k;
    if (r.pos < start_) {
      k = static_cast<size_t>(std::min<uint64_t>(size, start_ - r.pos));
      r.own->XORKeyStream(in, out, k);
      r.pos += k;
      if (r.pos == start_) r.own.reset();
    } else {
      if (r.pos == end_) Extend();
      // Extend may have dropped old blocks, never the one at r.pos.
      const uint64_t rel = r.pos - start_;
      const Block& b = blocks_[static_cast<size_t>(rel / blockSize_)];
      const size_t off = static_cast<size_t>(rel % blockSize_);
      k = std::min(size, blockSize_ - off);
      XorInto(in, b.stream.data() + off, out, k);
      r.pos += k;
    }
    in += k;
    out += k;
    size -= k;
  }
  Trim();
}

void SharedRC4::Extend() {
  Bytes stream;
  if (!spare_.empty()) {
    stream = std::move(spare_.back());
    spare_.pop_back();
  }
  stream.assign(blockSize_, 0);
  Block b{generator_, std::move(stream)};
  generator_.XORKeyStream(b.stream.data(), b.stream.data(), blockSize_);
  blocks_.push_back(std::move(b));
  end_ += blockSize_;
  while (end_ - start_ > maxKept_) DropFront();
}

void SharedRC4::DropFront() {
  Block& f = blocks_.front();
  // A direction still inside this block continues on its own from here.
  for (Reader& r : readers_) {
    if (r.pos < start_ || r.pos >= start_ + blockSize_) continue;
    r.own.emplace(f.state);
    size_t skip = static_cast<size_t>(r.pos - start_);
    Bytes scratch(skip);
    r.own->XORKeyStream(scratch.data(), scratch.data(), skip);
  }
  if (spare_.size() < kMaxSpare) spare_.push_back(std::move(f.stream));
  blocks_.pop_front();
  start_ += blockSize_;
}

void SharedRC4::Trim() {
  const uint64_t low = std::min(readers_[0].pos, readers_[1].pos);
  while (!blocks_.empty() && start_ + blockSize_ <= low) {
    if (spare_.size() < kMaxSpare) spare_.push_back(std::move(blocks_.front().stream));
    blocks_.pop_front();
    start_ += blockSize_;
  }
}

}  // namespace Oskrel::Crypto
