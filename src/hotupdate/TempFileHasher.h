#pragma once
// Hashes (MD5) a file that another thread is still writing, on a thread of
// its own: it reads whatever has arrived and waits for more until told the
// writer is done, then reads to the end. A large download's check then
// costs only its last piece once the transfer ends, not a second full read
// while its transfer slot stays taken.

#include <memory>
#include <string>

namespace Quor::HotUpdate {

class TempFileHasher {
 public:
  // Starts following `path`, which need not exist yet.
  explicit TempFileHasher(std::string path);
  // Abandons the work when unfinished; never waits for the thread.
  ~TempFileHasher();
  TempFileHasher(const TempFileHasher&) = delete;
  TempFileHasher& operator=(const TempFileHasher&) = delete;

  // The writer has closed the file: hash the rest.
  void Finish();
  // After Finish, once the rest is read.
  bool Ready() const;
  // Lower-case hex; empty when the file could not be read.
  std::string Digest() const;

 private:
  struct State;
  static void Follow(const std::shared_ptr<State>& s);
  std::shared_ptr<State> state_;
};

}  // namespace Quor::HotUpdate
