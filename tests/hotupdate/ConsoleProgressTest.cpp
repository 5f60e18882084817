#include "hotupdate/ConsoleProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hotupdate/HotUpdateLoading.h"
#include "hotupdate/ScreenFixture.h"
#include "platform/Log.h"

namespace screen_test {
namespace {

using Quor::HotUpdate::ConsoleProgress;
using Quor::HotUpdate::LoadingProgress;
using Kind = LoadingProgress::Kind;

LoadingProgress Download(float value, long long finished, long long total, int done = 0, int files = 0) {
  return {Kind::Download, value, finished, total, done, files, "size"};
}

struct Display {
  double now = 0;
  std::string out;
  std::shared_ptr<ConsoleProgress> display;
  explicit Display(bool terminal)
      : display(std::make_shared<ConsoleProgress>(
            terminal, [this](std::string_view s) { out += s; }, [this] { return now; })) {}
};

TEST(ConsoleProgressLine, Texts) {
  struct Case {
    LoadingProgress p;
    double speed;
    const char* text;
  };
  const Case cases[] = {
      {{Kind::Download, 0.456f, 0, 0, 0, 0, "4.50M/10.00M"}, -1, "Downloading 45% 4.50M/10.00M"},
      {{Kind::Download, 0.5f, 0, 0, 3, 8, "5.00M/10.00M"}, 1258291, "Downloading 50% 5.00M/10.00M 3/8 files 1.20M/s"},
      {{Kind::Download, 0.1f, 0, 0, 0, 0, "1.00K/10.00K"}, 512, "Downloading 10% 1.00K/10.00K 512.00B/s"},
      {{Kind::Download, 1.2f, 0, 0, 0, 0, "x"}, -1, "Downloading 100% x"},  // clamped
      {{Kind::Transfer, 0.25f, 0, 0, 30, 120, ""}, -1, "Moving files 25% (30/120)"},
      {{Kind::Check, 1.0f, 0, 0, 0, 0, ""}, -1, "Checking files 100% (0/0)"},
      {{Kind::Plain, 0.999f, 0, 0, 0, 0, ""}, -1, "Loading 99%"},
      // Sizes near the top of the range must not overflow the percentage.
      {{Kind::Download, 0.5f, 500000000000000000, 1000000000000000000, 0, 0, "x"}, -1, "Downloading 50% x"},
      {{Kind::Download, 1.0f, 9223372036854775807, 9223372036854775807, 0, 0, "x"}, -1, "Downloading 100% x"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConsoleProgress::LineText(c.p, c.speed), c.text);
}

TEST(ConsoleProgressLog, OneLineEveryTenPercentAndAtTheEnd) {
  Display d(false);
  platform::LogCapture log;
  d.display->OnOpen();
  for (int i = 0; i <= 20; ++i) d.display->OnProgress(Download(i * 0.05f, i, 20));
  d.display->OnProgress(Download(1.0f, 20, 20));  // told twice it is done
  auto lines = log.Texts(platform::LogType::Log);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines.front(), "Downloading 10% size");
  EXPECT_EQ(lines[8], "Downloading 90% size");
  EXPECT_EQ(lines.back(), "Downloading 100% size");
  EXPECT_TRUE(d.out.empty());  // nothing written past the log
}

TEST(ConsoleProgressLog, JumpsLogOnceAndPhasesCountAfresh) {
  Display d(false);
  platform::LogCapture log;
  d.display->OnOpen();
  d.display->OnProgress({Kind::Check, 0.15f, 0, 0, 15, 100, ""});
  d.display->OnProgress({Kind::Check, 0.47f, 0, 0, 47, 100, ""});
  d.display->OnProgress({Kind::Check, 0.49f, 0, 0, 49, 100, ""});
  d.display->OnProgress(Download(0.12f, 12, 100));  // a new phase starts its own steps
  d.display->OnProgress(Download(0.05f, 5, 100));   // a retried file takes bytes back
  d.display->OnProgress(Download(0.19f, 19, 100));
  d.display->OnTip("Downloading files");
  d.display->OnAlert("Update failed", "timeout");
  EXPECT_EQ(log.Texts(platform::LogType::Log),
            (std::vector<std::string>{"Checking files 15% (15/100)", "Checking files 47% (47/100)",
                                      "Checking files 49% (49/100)",  // where the superseded phase stopped
                                      "Downloading 12% size", "Downloading files", "Update failed: timeout"}));
}

// The file check reports before each entry, so its last report is one short.
TEST(ConsoleProgressLog, AnUnfinishedPhaseLogsWhereItStoppedAtClose) {
  Display d(false);
  platform::LogCapture log;
  d.display->OnOpen();
  for (int i = 0; i < 25; ++i) d.display->OnProgress({Kind::Check, i / 25.0f, 0, 0, i, 25, ""});
  d.display->OnClose();
  auto lines = log.Texts(platform::LogType::Log);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[8], "Checking files 92% (23/25)");
  EXPECT_EQ(lines[9], "Checking files 96% (24/25)");
  d.display->OnClose();  // nothing left to say
  EXPECT_EQ(log.Texts(platform::LogType::Log).size(), 10u);
}

TEST(ConsoleProgressTerminal, ANewPhaseKeepsTheOldLineAbove) {
  Display d(true);
  d.display->OnOpen();
  d.display->OnProgress({Kind::Check, 0.5f, 0, 0, 1, 2, ""});
  d.display->OnProgress(Download(0.0f, 0, 100));
  EXPECT_EQ(d.out, "\rChecking files 50% (1/2)\x1b[K\n\rDownloading 0% size\x1b[K");
}

TEST(ConsoleProgressTerminal, RedrawsOneLineInPlace) {
  Display d(true);
  platform::LogCapture log;
  d.display->OnOpen();
  d.display->OnProgress(Download(0.1f, 1048576, 10485760));
  EXPECT_EQ(d.out, "\rDownloading 10% size\x1b[K");
  d.out.clear();
  d.now = 0.05;  // too soon for a redraw
  d.display->OnProgress(Download(0.2f, 2097152, 10485760));
  EXPECT_EQ(d.out, "");
  d.now = 2.0;  // 3 MiB more in two seconds
  d.display->OnProgress(Download(0.4f, 4194304, 10485760, 2, 5));
  EXPECT_EQ(d.out, "\rDownloading 40% size 2/5 files 1.50M/s\x1b[K");
  d.out.clear();

  d.display->OnTip("Saving the version");  // above the line, which comes back under it
  EXPECT_EQ(d.out, "\r\x1b[KSaving the version\nDownloading 40% size 2/5 files 1.50M/s\x1b[K");
  d.out.clear();
  d.display->ClearLine();  // other output is about to be written
  EXPECT_EQ(d.out, "\r\x1b[K");
  d.display->ClearLine();
  EXPECT_EQ(d.out, "\r\x1b[K");  // nothing left to clear

  d.out.clear();
  // The end is drawn however soon after the last draw, and ends the line.
  d.display->OnProgress(Download(1.0f, 10485760, 10485760, 5, 5));
  EXPECT_EQ(d.out, "\rDownloading 100% size 5/5 files 4.50M/s\x1b[K\n");
  d.out.clear();
  d.display->OnClose();
  EXPECT_EQ(d.out, "");
  EXPECT_EQ(log.Records().size(), 0u);  // the terminal line is not a log line
}

TEST(ConsoleProgressTerminal, CloseOrTheEndOfTheRunEndsAnUnfinishedLine) {
  for (bool close : {true, false}) {
    std::string out;
    {
      ConsoleProgress display(true, [&](std::string_view s) { out += s; }, [] { return 0.0; });
      display.OnOpen();
      display.OnProgress({Kind::Transfer, 0.5f, 0, 0, 1, 2, ""});
      if (close) display.OnClose();
    }
    EXPECT_EQ(out, "\rMoving files 50% (1/2)\x1b[K\n");
  }
}

// The screen reports to the display between Open and Close, panel or not.
TEST_F(ScreenFixture, ScreenFeedsTheHeadlessDisplay) {
  Display d(false);
  HotUpdateLoading::SetSink(d.display);
  platform::LogCapture log;
  HotUpdateLoading::SetLoadingTip("check_version");  // not open yet
  HotUpdateLoading::Open(nullptr);
  HotUpdateLoading::SetLoadingTip("check_version");
  HotUpdateLoading::SetFileCheckPercent(120, 120);
  HotUpdateLoading::ReportFileCount(1, 4);
  HotUpdateLoading::SetLoadingPercent(0.25f, 262144, 1048576);
  HotUpdateLoading::AlertRetry("Network down", [] {});
  HotUpdateLoading::Close();
  HotUpdateLoading::SetProgress(1);  // closed
  EXPECT_EQ(log.Texts(platform::LogType::Log),
            (std::vector<std::string>{"Checking the version", "Checking files 100% (120/120)",
                                      "Downloading 25% 256.00K/1024.00K 1/4 files", "Update failed: Network down"}));
  EXPECT_EQ(log.Count(platform::LogType::Error), 0u);
}

TEST(ConsoleProgressInstall, HandleOwnsTheSink) {
  HotUpdateLoading::ResetForTests();
  HotUpdateLoading::Open(nullptr);
  platform::LogCapture log;
  {
    auto handle = ConsoleProgress::Install();
    HotUpdateLoading::SetProgress(1);
  }
  size_t seen = log.Records().size();
  HotUpdateLoading::SetProgress(0.5f);
  HotUpdateLoading::SetProgress(1);
  ConsoleProgress::ClearInstalledLine();  // nothing installed: no effect
  EXPECT_EQ(log.Records().size(), seen);
  HotUpdateLoading::ResetForTests();
}

}  // namespace
}  // namespace screen_test
