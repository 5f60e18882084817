#include "hotupdate/ConsoleProgress.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>

#include "hotupdate/HotUpdateLoading.h"
#include "hotupdate/ProgressText.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"

namespace Quor::HotUpdate {

namespace {

// Terminal redraws closer together than this are skipped (the end of a
// phase is always drawn).
constexpr double kRedrawInterval = 0.1;
// Speed is shown once a phase has run this long, so it is not a spike.
constexpr double kSpeedAfter = 1.0;

std::mutex& Mu() {
  static std::mutex m;
  return m;
}

std::weak_ptr<ConsoleProgress>& Installed() {
  static std::weak_ptr<ConsoleProgress> p;
  return p;
}

// From the counts where there are some, so 47 of 100 is never 46 %; the
// bar's float value (a few units in the last place off) is the fallback.
std::int64_t Percent(const LoadingProgress& p) {
  std::int64_t v;
  if (p.kind == LoadingProgress::Kind::Download && p.totalSize > 0)
    v = static_cast<std::int64_t>(std::clamp<__int128>(static_cast<__int128>(p.finishedSize) * 100 / p.totalSize, 0, 100));
  else if ((p.kind == LoadingProgress::Kind::Transfer || p.kind == LoadingProgress::Kind::Check) && p.total > 0)
    v = static_cast<std::int64_t>(p.done) * 100 / p.total;
  else
    v = WholePercent(static_cast<double>(p.value) + 1e-7);
  return std::clamp<std::int64_t>(v, 0, 100);
}

std::string Count(int done, int total) {
  return platform::NumberFormat::Int(done) + "/" + platform::NumberFormat::Int(total);
}

}  // namespace

ConsoleProgress::ConsoleProgress(bool terminal, Writer write, Clock clock)
    : terminal_(terminal), write_(std::move(write)), clock_(std::move(clock)) {}

ConsoleProgress::~ConsoleProgress() {
  std::lock_guard lock(Mu());
  if (lineShown_) write_("\n");
}

std::shared_ptr<ConsoleProgress> ConsoleProgress::Install() {
  auto start = std::chrono::steady_clock::now();
  auto p = std::make_shared<ConsoleProgress>(
      isatty(fileno(stderr)) == 1,
      [](std::string_view bytes) {
        std::fwrite(bytes.data(), 1, bytes.size(), stderr);
        std::fflush(stderr);
      },
      [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); });
  Installed() = p;
  HotUpdateLoading::SetSink(p);
  return p;
}

void ConsoleProgress::ClearInstalledLine() {
  if (auto p = Installed().lock()) p->ClearLine();
}

std::string ConsoleProgress::LineText(const LoadingProgress& p, double bytesPerSecond) {
  std::string percent = platform::NumberFormat::Int(Percent(p)) + "%";
  switch (p.kind) {
    case LoadingProgress::Kind::Download: {
      std::string line = "Downloading " + percent + " " + p.sizeText;
      if (p.total > 0) line += " " + Count(p.done, p.total) + " files";
      if (bytesPerSecond >= 0) {
        ByteUnit u = UnitFor(bytesPerSecond);
        line += " " + platform::NumberFormat::Fixed(bytesPerSecond / u.divisor, 2) + u.suffix + "/s";
      }
      return line;
    }
    case LoadingProgress::Kind::Transfer: return "Moving files " + percent + " (" + Count(p.done, p.total) + ")";
    case LoadingProgress::Kind::Check: return "Checking files " + percent + " (" + Count(p.done, p.total) + ")";
    case LoadingProgress::Kind::Plain: break;
  }
  return "Loading " + percent;
}

void ConsoleProgress::ClearLine() {
  std::lock_guard lock(Mu());
  if (!lineShown_) return;
  write_("\r\x1b[K");
  lineShown_ = false;
}

void ConsoleProgress::OnOpen() {
  std::lock_guard lock(Mu());
  phaseActive_ = false;
  finishedKey_.clear();
}

void ConsoleProgress::OnClose() {
  std::string logLine;
  {
    std::lock_guard lock(Mu());
    logLine = EndPhase();
  }
  if (!logLine.empty()) platform::Debug::Log(logLine);
}

// A phase left unfinished (the file check's last report is one short of its
// total) still shows where it stopped: its line stays on the terminal, or
// its last state is logged.
std::string ConsoleProgress::EndPhase() {
  std::string pending;
  if (terminal_) {
    if (lineShown_) write_("\n");
    lineShown_ = false;
  } else if (phaseActive_ && line_ != loggedLine_) {
    pending = line_;
  }
  phaseActive_ = false;
  return pending;
}

void ConsoleProgress::OnTip(const std::string& text) { Message(text); }

void ConsoleProgress::OnAlert(const std::string& title, const std::string& content) {
  Message(title.empty() ? content : title + ": " + content);
}

void ConsoleProgress::Message(const std::string& text) {
  if (text.empty()) return;
  if (!terminal_) {
    platform::Debug::Log(text);
    return;
  }
  std::lock_guard lock(Mu());
  std::string out = lineShown_ ? "\r\x1b[K" : "";
  out += text + "\n";
  // The running phase's line goes back under the message.
  if (phaseActive_ && !line_.empty()) out += line_ + "\x1b[K";
  lineShown_ = phaseActive_ && !line_.empty();
  write_(out);
}

void ConsoleProgress::StartPhase(const LoadingProgress& p, double now) {
  phaseActive_ = true;
  kind_ = p.kind;
  loggedStep_ = 0;
  endLogged_ = false;
  phaseStart_ = now;
  phaseStartBytes_ = p.finishedSize;
  lastDraw_ = -1;
  line_.clear();
  drawn_.clear();
  loggedLine_.clear();
  finishedKey_.clear();
}

void ConsoleProgress::OnProgress(const LoadingProgress& p) {
  std::string endedLine, logLine;
  {
    std::lock_guard lock(Mu());
    double now = clock_ ? clock_() : 0;
    bool final = p.value >= 1;
    // A finished phase told again that it is finished (a second 100 %) says nothing new.
    if (final && !phaseActive_ && p.kind == kind_ && LineText(p, -1) == finishedKey_) return;
    if (phaseActive_ && p.kind != kind_) endedLine = EndPhase();
    if (!phaseActive_ || p.kind != kind_) StartPhase(p, now);
    double elapsed = now - phaseStart_;
    double speed = -1;
    if (p.kind == LoadingProgress::Kind::Download && elapsed >= kSpeedAfter)
      speed = std::max(0.0, static_cast<double>(p.finishedSize - phaseStartBytes_) / elapsed);
    std::string line = LineText(p, speed);
    if (final) {
      phaseActive_ = false;
      finishedKey_ = LineText(p, -1);
    }
    line_ = line;
    if (terminal_) {
      bool due = lastDraw_ < 0 || now - lastDraw_ >= kRedrawInterval || !lineShown_;
      if (final || (line != drawn_ && due)) {
        Draw(line, final);
        drawn_ = line;
        lastDraw_ = now;
      }
    } else {
      int step = static_cast<int>(Percent(p) / 10);
      if (final && !endLogged_) {
        endLogged_ = true;
        logLine = line;
      } else if (!final && step > loggedStep_) {
        loggedStep_ = step;
        logLine = line;
      }
      if (!logLine.empty()) loggedLine_ = logLine;
    }
  }
  // Outside the lock: the host's log echo may clear the terminal line.
  if (!endedLine.empty()) platform::Debug::Log(endedLine);
  if (!logLine.empty()) platform::Debug::Log(logLine);
}

void ConsoleProgress::Draw(const std::string& line, bool final) {
  write_("\r" + line + "\x1b[K" + (final ? "\n" : ""));
  lineShown_ = !final;
}

}  // namespace Quor::HotUpdate
