// The downloader and its transfers against a loopback update server with
// injected faults.
#include "hotupdate/Downloader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/CoUtil.h"
#include "hotupdate/DownloadTask.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "UpdateFixture.h"

using Quor::CoUtil;
using Quor::HotUpdate::Downloader;
using Quor::HotUpdate::DownloadTask;
using Quor::HotUpdate::FileVersion;
using hotupdatetest::Fault;
using platform::LogCapture;
using platform::LogType;
namespace fs = std::filesystem;

namespace {

// A null handle counts as finished, so a wait on the result of StartCoroutine needs no null check
// of its own.
bool Finished(const CoUtil::Handle& h) { return !h || h->IsFinished(); }

// Every seventh byte, from index 0, is replaced by a letter taken from its index: 0 gives 'a', 7
// gives 'h', 28 gives 'c' (28 % 26 = 2). A body is therefore not one repeated byte, and a shifted
// block changes its bytes and its md5.
std::string Body(char fill, size_t n) {
  std::string s(n, fill);
  for (size_t i = 0; i < n; i += 7) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

class DownloaderTest : public hotupdatetest::UpdateFixture {
 protected:
  // Passes no progress callback; a test that needs one builds the Downloader itself.
  std::shared_ptr<Downloader> Make(int max, std::vector<FileVersion> files, std::string prefix = "") {
    return std::make_shared<Downloader>(max, std::move(files), nullptr, std::move(prefix));
  }
};

// Held transfers cannot end, so Downloading() can only grow here and its samples show the starts
// alone.
TEST_F(DownloaderTest, StartsOneTransferPerFrame) {
  std::vector<FileVersion> files;
  for (int i = 0; i < 3; ++i) files.push_back(Serve("1.0.1", "f" + std::to_string(i), Body('a', 100), Fault::Hold));
  auto d = Make(5, files);
  auto h = CoUtil::StartCoroutine(d->Run(false));
  // The first sample is taken before any Frame(): StartCoroutine already runs Run up to its first
  // wait, which starts one transfer. Two frames add the other two, and the count then stays at 3
  // because the files run out before the limit of 5.
  std::vector<int> inFlight{d->Downloading()};
  for (int i = 0; i < 4; ++i) {
    Frame();
    inFlight.push_back(d->Downloading());
  }
  EXPECT_EQ(inFlight, (std::vector<int>{1, 2, 3, 3, 3}));
  server.Release();
  ASSERT_TRUE(PumpUntil([&] { return Finished(h); }));
  EXPECT_EQ(d->FinishedCount, 3);
}

TEST_F(DownloaderTest, NeverMoreTransfersThanTheLimit) {
  std::vector<FileVersion> files;
  // Seven files against a limit of five leave two waiting. Their sizes run from 2000 to 2006
  // bytes, so the finished size can equal the total only if the right amount was counted for each
  // file.
  for (int i = 0; i < 7; ++i)
    files.push_back(Serve("1.0.1", "Bundles/x/f" + std::to_string(i), Body('b', 2000 + i), Fault::Hold));
  auto d = Make(5, files);
  int most = 0;
  // Both pumps below step through this lambda, so the peak is sampled after each frame, including
  // those after the release, when ended transfers make room for the waiting files.
  auto frame = [&] {
    Frame();
    most = std::max(most, d->Downloading());
  };
  auto h = CoUtil::StartCoroutine(d->Run(false));
  // Waits on the server's count, not the downloader's: a transfer counts as started on the client
  // before its request has reached the server.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return server.InFlight() == 5; }, frame));
  for (int i = 0; i < 30; ++i) frame();  // time for a sixth start, were it allowed
  EXPECT_EQ(d->Downloading(), 5);
  // Sums the requests over the seven names, so a sum of 5 also shows that the two waiting files
  // have not been asked for yet.
  int requests = 0;
  for (const auto& f : files) requests += server.RequestsFor("1.0.1/" + f.Name + "." + f.MD5);
  EXPECT_EQ(requests, 5);
  EXPECT_EQ(server.MaxInFlight(), 5);
  server.Release();
  ASSERT_TRUE(testsupport::PumpUntil([&] { return Finished(h); }, frame));
  EXPECT_LE(most, 5);
  EXPECT_EQ(d->FinishedCount, 7);
  EXPECT_EQ(d->FinishedSize, d->TotalSize);
  for (const auto& f : files) EXPECT_TRUE(fs::exists(persistent / f.Name)) << f.Name;
}

// A 404, wrong bytes and a cut body each fail only their file; the next
// pass after a second fetches just those, and no failed try ever replaces
// or shadows the old copy.
TEST_F(DownloaderTest, FailedFilesKeepTheOldCopyAndAreRetried) {
  const std::string goodBody = Body('g', 3000), oldBody = "old copy";
  FileVersion good = Serve("1.0.1", "Bundles/good", goodBody);
  FileVersion missing = Serve("1.0.1", "Bundles/missing", Body('m', 1500), Fault::NotFoundOnce);
  FileVersion wrong = Serve("1.0.1", "Bundles/wrong", Body('w', 4000), Fault::WrongBytes);
  FileVersion cut = Serve("1.0.1", "Bundles/cut", Body('c', 8000), Fault::CutMidBody);
  // Two of the failing files have an earlier copy that must survive. The third has none, so its
  // failure must leave no file behind.
  WriteText(persistent / wrong.Name, oldBody);
  WriteText(persistent / cut.Name, oldBody);

  LogCapture log;
  auto d = Make(5, {good, missing, wrong, cut});
  auto h = CoUtil::StartCoroutine(d->Run(false));
  // This warning closes a pass: four files less the good one leaves 3. The time is read right
  // after it, as the start of the wait measured below.
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogType::Warning, "UpdateRes not complete! remaining: 3"); }));
  const double passEnded = platform::Time::timeAsDouble();

  EXPECT_EQ(d->FinishedCount, 1);
  EXPECT_EQ(d->FinishedSize, good.Size);  // failed files gave their bytes back
  EXPECT_TRUE(log.Contains(LogType::Error, "Write file failed: " + (persistent / wrong.Name).string() + ", md5 not match"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "UpdateRes failed: " + missing.Name + " err: HTTP/1.1 404"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "UpdateRes failed: " + cut.Name + " err: "));
  // The body arrives in full but with the wrong bytes, so this transfer is logged as completed
  // with the result False.
  EXPECT_TRUE(log.Contains(LogType::Warning, "动态下载: [" + wrong.Url + "] 完成，False"));
  EXPECT_EQ(ReadText(persistent / wrong.Name), oldBody);
  EXPECT_EQ(ReadText(persistent / cut.Name), oldBody);
  EXPECT_FALSE(fs::exists(persistent / missing.Name));

  // These two faults last until they are cleared, while the 404 was set for one request and ends
  // by itself. No frame runs between the end of the first pass and this point, so the second pass
  // meets a healthy server.
  server.SetFault("1.0.1/" + wrong.Name + "." + wrong.MD5, Fault::None);
  server.SetFault("1.0.1/" + cut.Name + "." + cut.MD5, Fault::None);
  // The second request for the missing file marks the start of the second pass. The small
  // tolerance below absorbs rounding in the floating-point clock.
  ASSERT_TRUE(PumpUntil([&] { return server.RequestsFor("1.0.1/" + missing.Name + "." + missing.MD5) == 2; }));
  EXPECT_GE(platform::Time::timeAsDouble() - passEnded, 1.0 - 1e-6);  // the next pass waits a second of game time
  ASSERT_TRUE(PumpUntil([&] { return Finished(h); }));
  for (const auto& f : {good, missing, wrong, cut})
    EXPECT_EQ(fs::file_size(persistent / f.Name), static_cast<uintmax_t>(f.Size)) << f.Name;
  // Compares the whole folder, so a temporary file left by any of the failed tries would show up
  // here.
  EXPECT_EQ(AllFiles(persistent), (std::vector<std::string>{"Bundles/cut", "Bundles/good", "Bundles/missing",
                                                              "Bundles/wrong"}));
  // A file that succeeded in the first pass must not be fetched again by the second.
  EXPECT_EQ(server.RequestsFor("1.0.1/" + good.Name + "." + good.MD5), 1);
  EXPECT_EQ(server.RequestsFor("1.0.1/" + missing.Name + "." + missing.MD5), 2);
  auto warnings = log.Texts(LogType::Warning);
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.starts_with("UpdateRes not complete!"); }),
            1);
  EXPECT_EQ(d->FinishedCount, d->TotalCount);
  EXPECT_EQ(d->FinishedSize, d->TotalSize);
}

TEST_F(DownloaderTest, HostileNamesAreRefusedAndNothingIsWritten) {
  LogCapture log;
  auto d = std::make_shared<Downloader>(5, "");
  // One name for each way to leave or blur the root: a parent step, an absolute path, a backslash,
  // a climb from inside a folder, an empty name and a "." segment.
  const std::vector<std::string> names{"../escape", "/abs/x", "a\\b", "a/../../b", "", "PreHotUpdate/./x"};
  for (const auto& n : names) {
    FileVersion fv;
    fv.Name = n;
    fv.Url = server.Url("/v/any");
    d->AddTask(fv);
  }
  auto h = CoUtil::StartCoroutine(d->Run(false));
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogType::Warning, "UpdateRes not complete! remaining: 6"); }));
  for (const auto& n : names) EXPECT_TRUE(log.Contains(LogType::Warning, "UpdateRes failed: " + n + " err: write refused")) << n;
  // A refused name is refused again on every pass, so Run would never end by itself and has to be
  // stopped.
  CoUtil::StopCoroutine(h);
  // The refusal comes before the transfer, so the server must not have seen a single request.
  EXPECT_TRUE(server.http.Requests().empty());
  // Looks at the whole temporary folder and not just the persistent root, because "../escape"
  // would land beside that root.
  EXPECT_TRUE(AllFiles(dir.path()).empty());
}

TEST_F(DownloaderTest, ANameTheFileSystemCannotHoldFailsOnlyThatFile) {
  // Common file systems limit one path component to 255 bytes, so this 300-character name passes
  // the name rules and fails when the file is created.
  FileVersion tooLong = Serve("1.0.1", "Bundles/" + std::string(300, 'n'), "body");
  FileVersion fine = Serve("1.0.1", "Bundles/fine", "body");
  LogCapture log;
  auto d = Make(5, {tooLong, fine});
  auto h = CoUtil::StartCoroutine(d->Run(false));
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogType::Warning, "UpdateRes not complete! remaining: 1"); }));
  // The long name would fail on every later pass too, so the retries are cut off here.
  CoUtil::StopCoroutine(h);
  EXPECT_TRUE(log.Contains(LogType::Warning, "UpdateRes failed: " + tooLong.Name + " err: "));
  EXPECT_EQ(AllFiles(persistent), (std::vector<std::string>{"Bundles/fine"}));
}

TEST_F(DownloaderTest, StagesUnderThePrefixAndReportsProgress) {
  FileVersion a = Serve("1.0.2", "Bundles/Windows/a", Body('a', 5000));
  FileVersion b = Serve("1.0.2", "b.txt", Body('b', 10));
  std::vector<std::string> arrived;
  std::vector<std::int64_t> finishedSeen;
  // Starts below any valid fraction, so the range check at the end also proves that the progress
  // callback ran for this file.
  float lastFraction = -1;
  auto d = std::make_shared<Downloader>(2, std::vector<FileVersion>{a, b},
                                        [&](Downloader& self) { finishedSeen.push_back(self.FinishedSize); },
                                        "PreHotUpdate");
  // Both callbacks report the listed name without the prefix, although the files are written under
  // PreHotUpdate.
  d->OnFileDownloaded([&](const std::string& name) { arrived.push_back(name); });
  d->OnFileProgress([&](const std::string& name, float f) {
    if (name == a.Name) lastFraction = f;
  });
  EXPECT_EQ(d->TotalCount, 2);
  EXPECT_EQ(d->TotalSize, 5010);
  auto h = CoUtil::StartCoroutine(d->Run(false));
  ASSERT_TRUE(PumpUntil([&] { return Finished(h); }));
  // Two transfers may run at once and finish in either order, so the names are sorted before they
  // are compared.
  std::sort(arrived.begin(), arrived.end());
  EXPECT_EQ(arrived, (std::vector<std::string>{a.Name, b.Name}));
  // Seen before each increment lands, so a fast file may never show 1.
  EXPECT_GE(lastFraction, 0.0f);
  EXPECT_LE(lastFraction, 1.0f);
  // The finished size drops only when a failed file gives its bytes back. Nothing fails here, so
  // the values must never fall.
  EXPECT_TRUE(std::is_sorted(finishedSeen.begin(), finishedSeen.end()));
  EXPECT_EQ(d->FinishedSize, 5010);
  EXPECT_EQ(AllFiles(persistent), (std::vector<std::string>{"PreHotUpdate/Bundles/Windows/a", "PreHotUpdate/b.txt"}));
}

// "late" goes in with 3, then "early" with 1 is sorted in front of it but behind "a" and "b",
// which keep their order. The sizes are powers of two, so the total of 31 shows that each task was
// counted exactly once.
TEST(DownloaderQueue, PriorityPutsHigherValuesBehind) {
  Downloader d(5, "");
  auto fv = [](std::string name, int priority, std::int64_t size) {
    FileVersion f;
    f.Name = std::move(name);
    f.Priority = priority;
    f.Size = size;
    return f;
  };
  d.AddTask(fv("a", 0, 1));
  d.AddTask(fv("b", 0, 2));
  d.AddTask(fv("late", 3, 4));
  d.AddTask(fv("early", 1, 8));
  d.AddTask(fv("c", 0, 16));  // priority 0: appended, no sort
  std::vector<std::string> order;
  for (const auto& f : d.Files) order.push_back(f.Name);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "early", "late", "c"}));
  EXPECT_EQ(d.TotalCount, 5);
  EXPECT_EQ(d.TotalSize, 31);
}

// Runs one DownloadTask without a Downloader around it, so a failure is final and no retry hides
// it.
class DownloadTaskTest : public hotupdatetest::UpdateFixture {
 protected:
  // RemoteFile and WriteTo must be set before Run starts. The progress callback captures the
  // fixture and adds to its counter, so a test that starts several tasks resets that counter
  // itself.
  std::shared_ptr<DownloadTask> Start(const FileVersion& fv) {
    auto task = std::make_shared<DownloadTask>();
    task->RemoteFile = fv;
    task->WriteTo = (persistent / fv.Name).string();
    handle = CoUtil::StartCoroutine(task->Run([this](std::int64_t incr) { reported += incr; }));
    return task;
  }
  // Request may still be null early on, which counts as nothing received.
  static std::uint64_t Received(const DownloadTask& t) { return t.Request ? t.Request->DownloadedBytes() : 0; }

  CoUtil::Handle handle;
  std::int64_t reported = 0;
};

// No byte for more than ten whole seconds abandons the transfer; exactly
// ten does not.
TEST_F(DownloadTaskTest, AStallTimesOutAndKeepsTheOldCopy) {
  FileVersion fv = Serve("1.0.1", "stall.bin", Body('s', 6000), Fault::StallAfterPart);
  WriteText(persistent / fv.Name, "old copy");
  LogCapture log;
  auto task = Start(fv);
  ASSERT_TRUE(PumpUntil([&] { return Received(*task) >= 1000; }));
  // Bytes may reach the request between two frames. This frame lets the task record them before
  // the clock jumps, so that the stall is counted from here.
  Frame();
  EXPECT_EQ(task->DownloadedSize, 1000);
  AdvanceClock(10);
  Frame();
  Frame();
  EXPECT_FALSE(task->IsDone);
  AdvanceClock(1);
  Frame();
  EXPECT_TRUE(task->IsDone);
  EXPECT_FALSE(task->Success);
  // A timeout sets neither Success nor Error; the reason is found in the log alone, under the URL
  // and not the file name.
  EXPECT_FALSE(task->Error.has_value());
  EXPECT_TRUE(log.Contains(LogType::Warning, "UpdateRes failed: " + fv.Url + " err: timeout"));
  EXPECT_TRUE(Finished(handle));
  server.Release();
  // The partial file need not be gone when the task reports done, so its removal is waited for.
  // The one file left must be the old copy.
  ASSERT_TRUE(PumpUntil([&] { return AllFiles(persistent).size() == 1; }));
  EXPECT_EQ(ReadText(persistent / fv.Name), "old copy");
}

// A slow steady body never times out, whether the progress comes from the
// Content-Length or only from the bytes; 24 s pass in 4 s steps.
TEST_F(DownloadTaskTest, ASteadyTrickleNeverTimesOut) {
  struct Case {
    const char* what;
    bool contentLength;
    std::int64_t listedSize;  // -1: the true size
    bool succeeds;
  };
  const Case cases[] = {
      {"with Content-Length", true, -1, true},
      {"chunked", false, -1, true},
      {"listed size 0", true, 0, true},
      {"more bytes than listed", true, 2000, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string body = Body('t', 6000);
    FileVersion fv = Serve("1.0.1", "trickle" + std::to_string(n++), body, Fault::Trickle, c.contentLength);
    if (c.listedSize >= 0) fv.Size = c.listedSize;
    server.ResetAcknowledgements();
    reported = 0;
    LogCapture log;
    auto task = Start(fv);
    for (int piece = 0; piece < 6 && !task->IsDone; ++piece) {
      ASSERT_TRUE(PumpUntil([&] { return task->IsDone || Received(*task) >= (piece + 1) * 1000u; }));
      AdvanceClock(4);
      Frame();
      Frame();
      if (piece < 5 && c.succeeds) {
        EXPECT_FALSE(task->IsDone) << "piece " << piece;
      }
      server.Acknowledge();
    }
    ASSERT_TRUE(PumpUntil([&] { return task->IsDone; }));
    EXPECT_FALSE(log.Contains("err: timeout"));
    EXPECT_EQ(task->Success, c.succeeds);
    EXPECT_EQ(reported, fv.Size);  // the increments add up to the listed size
    if (c.succeeds) {
      EXPECT_EQ(ReadText(persistent / fv.Name), body);
    } else {
      EXPECT_EQ(task->Error, "received more bytes than listed (2000)");
      EXPECT_FALSE(fs::exists(persistent / fv.Name));
    }
  }
}

// Large files are checked off the frame loop; the outcome is the same.
TEST_F(DownloadTaskTest, LargeFilesAreCheckedBeforeTheyReplaceAnything) {
  // 1048576 + 4321 = 1052897 bytes, so the length is no round number of blocks.
  const std::string body = Body('L', (1 << 20) + 4321);
  FileVersion good = Serve("1.0.1", "big/good", body);
  FileVersion wrong = Serve("1.0.1", "big/wrong", body, Fault::WrongBytes);
  WriteText(persistent / wrong.Name, "old copy");
  LogCapture log;
  auto first = Start(good);
  ASSERT_TRUE(PumpUntil([&] { return first->IsDone; }));
  EXPECT_TRUE(first->Success);
  // Compared inside EXPECT_TRUE so that a mismatch does not print two bodies of a megabyte each.
  EXPECT_TRUE(ReadText(persistent / good.Name) == body);
  auto second = Start(wrong);
  ASSERT_TRUE(PumpUntil([&] { return second->IsDone; }));
  EXPECT_FALSE(second->Success);
  EXPECT_TRUE(log.Contains(LogType::Error, "Write file failed: " + (persistent / wrong.Name).string() + ", md5 not match"));
  EXPECT_EQ(ReadText(persistent / wrong.Name), "old copy");
  EXPECT_EQ(AllFiles(persistent), (std::vector<std::string>{"big/good", "big/wrong"}));
}

// A temporary file left by an interrupted run is neither hashed nor kept.
TEST_F(DownloadTaskTest, AStaleTemporaryFileDoesNotSpoilTheCheck) {
  for (size_t size : {size_t{3000}, size_t{(1 << 20) + 99}}) {
    SCOPED_TRACE(size);
    const std::string body = Body('S', size);
    FileVersion fv = Serve("1.0.1", "stale/" + std::to_string(size), body);
    WriteText(persistent / (fv.Name + DownloadTask::TempSuffix), Body('x', size + 500));
    auto task = Start(fv);
    ASSERT_TRUE(PumpUntil([&] { return task->IsDone; }));
    EXPECT_TRUE(task->Success);
    EXPECT_TRUE(ReadText(persistent / fv.Name) == body);
    EXPECT_FALSE(fs::exists(persistent / (fv.Name + DownloadTask::TempSuffix)));
  }
}

TEST(DownloadTaskFiles, WriteFileChecksBeforeReplacing) {
  platform::testing::TempFolder dir;
  const std::string target = (dir.path() / "sub" / "v.txt").string();
  const std::string md5 = Quor::Utils::FileUtils::md5("new");
  LogCapture log;
  // Checking a missing file returns false and logs the reason; it does not throw.
  EXPECT_FALSE(DownloadTask::CheckFile(target, md5));
  EXPECT_TRUE(log.Contains(LogType::Error, "Write file failed: " + target + ", file not found"));

  const std::string bytes = "new";
  auto span = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  // Nothing has made the "sub" folder yet, so WriteFile must create it.
  EXPECT_TRUE(DownloadTask::WriteFile(target, span, md5));
  EXPECT_TRUE(DownloadTask::CheckFile(target, md5));
  std::string upper = md5;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  // The digest is compared without regard to letter case.
  EXPECT_TRUE(DownloadTask::CheckFile(target, upper));

  const std::string other = "other";
  // These bytes do not match the digest, so the call must leave the target as it was.
  EXPECT_FALSE(DownloadTask::WriteFile(target, std::span(reinterpret_cast<const std::uint8_t*>(other.data()), 5), md5));
  EXPECT_TRUE(log.Contains(LogType::Error, "Write file failed: " + target + ", md5 not match"));
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
  // A single entry in the folder shows that the refused bytes left no temporary file beside the
  // target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "sub"), fs::directory_iterator()), 1);
}

}  // namespace
