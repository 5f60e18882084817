#include "hotupdate/TempFileHasher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "resource/FileUtils.h"
#include "support/TempFolder.h"

using Quor::HotUpdate::TempFileHasher;

namespace {

namespace fs = std::filesystem;

bool WaitReady(const TempFileHasher& h) {
  // The bound only keeps a broken test from hanging; nothing asserts on time.
  for (int i = 0; i < 30000 && !h.Ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return h.Ready();
}

// The writer creates the file late and writes it in pieces with pauses, as
// a download does; the digest covers exactly what the file holds at the end.
TEST(TempFileHasher, FollowsAFileWhileItIsWritten) {
  platform::testing::TempFolder dir;
  const fs::path path = dir.path() / "x.dltmp";
  std::string whole;
  for (int i = 0; i < 40; ++i) whole += std::string(30000 + i * 977, static_cast<char>('a' + i % 26));

  TempFileHasher hasher(path.string());
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    size_t at = 0;
    for (int i = 0; at < whole.size(); ++i) {
      size_t n = std::min<size_t>(whole.size() - at, 70001);
      std::fwrite(whole.data() + at, 1, n, f);
      std::fflush(f);
      at += n;
      if (i % 3 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::fclose(f);
  });
  writer.join();
  EXPECT_FALSE(hasher.Ready()) << "nothing is final before Finish";
  hasher.Finish();
  ASSERT_TRUE(WaitReady(hasher));
  EXPECT_EQ(hasher.Digest(), Quor::Utils::FileUtils::md5(whole));
}

TEST(TempFileHasher, EmptyAndMissingFiles) {
  platform::testing::TempFolder dir;
  const fs::path empty = dir.path() / "empty";
  std::ofstream(empty).close();
  TempFileHasher ofEmpty(empty.string());
  TempFileHasher ofMissing((dir.path() / "never").string());
  ofEmpty.Finish();
  ofMissing.Finish();
  ASSERT_TRUE(WaitReady(ofEmpty));
  ASSERT_TRUE(WaitReady(ofMissing));
  EXPECT_EQ(ofEmpty.Digest(), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ofMissing.Digest(), "");  // read back by the caller, which reports it
}

TEST(TempFileHasher, AnAbandonedHasherLeavesTheFileAlone) {
  platform::testing::TempFolder dir;
  const fs::path path = dir.path() / "x.dltmp";
  std::ofstream(path) << "partial";
  { TempFileHasher hasher(path.string()); }  // the transfer failed: dropped unfinished
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "partial");
  EXPECT_TRUE(fs::remove(path));
}

}  // namespace
