#include "hotupdate/TempFileHasher.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "platform/Md5.h"

namespace Quor::HotUpdate {

namespace {
enum Phase : int { kFollowing, kFinishing, kAbandoned };
// How long the reader waits when it has caught up with the writer: short
// while bytes flow, longer while the transfer stalls.
constexpr auto kFirstWait = std::chrono::microseconds(200);
constexpr auto kLongestWait = std::chrono::microseconds(4000);
constexpr size_t kReadSize = 256 * 1024;
}  // namespace

struct TempFileHasher::State {
  std::string path;
  std::atomic<int> phase{kFollowing};
  std::atomic<bool> ready{false};
  std::string digest;  // written before ready is set
};

void TempFileHasher::Follow(const std::shared_ptr<State>& s) {
  std::optional<platform::Md5> md5;
  try {
    md5.emplace();
  } catch (const std::exception&) {
  }
  bool ok = md5.has_value();
  std::FILE* f = nullptr;
  std::vector<unsigned char> buf(kReadSize);
  auto wait = kFirstWait;
  while (ok) {
    // Loaded before the read: a read that comes back empty after the
    // writer was done has seen the whole file.
    const int phase = s->phase.load(std::memory_order_acquire);
    if (phase == kAbandoned) {
      ok = false;
      break;
    }
    if (f == nullptr) f = std::fopen(s->path.c_str(), "rb");
    size_t n = 0;
    if (f != nullptr) {
      n = std::fread(buf.data(), 1, buf.size(), f);
      if (n > 0) {
        md5->Update(buf.data(), n);
        wait = kFirstWait;
        continue;
      }
      if (std::ferror(f)) {
        ok = false;
        break;
      }
      std::clearerr(f);  // end of what has arrived so far
    }
    if (phase == kFinishing) {
      ok = f != nullptr;
      break;
    }
    std::this_thread::sleep_for(wait);
    wait = std::min(wait * 2, kLongestWait);
  }
  if (f != nullptr) std::fclose(f);
  if (ok) s->digest = md5->FinalHex();
  s->ready.store(true, std::memory_order_release);
}

TempFileHasher::TempFileHasher(std::string path) : state_(std::make_shared<State>()) {
  state_->path = std::move(path);
  std::thread([s = state_] { Follow(s); }).detach();
}

TempFileHasher::~TempFileHasher() {
  // Once ready the thread has stopped reading the phase.
  if (!Ready()) state_->phase.store(kAbandoned, std::memory_order_release);
}

void TempFileHasher::Finish() {
  int expected = kFollowing;
  state_->phase.compare_exchange_strong(expected, kFinishing, std::memory_order_release);
}

bool TempFileHasher::Ready() const { return state_->ready.load(std::memory_order_acquire); }

std::string TempFileHasher::Digest() const { return Ready() ? state_->digest : std::string(); }

}  // namespace Quor::HotUpdate
