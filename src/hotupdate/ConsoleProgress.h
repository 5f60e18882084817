#pragma once
// The update screen of a headless run. On a terminal: one progress line
// (percent, bytes, files, speed) redrawn in place, with tips and alerts on
// lines of their own above it. Elsewhere (a pipe, a log file): a log line
// when the progress passes each 10 % step and one at the end of each phase,
// plus the tips and alerts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "hotupdate/UpdateScreenSink.h"

namespace Quor::HotUpdate {

class ConsoleProgress : public UpdateScreenSink {
 public:
  using Writer = std::function<void(std::string_view)>;
  using Clock = std::function<double()>;  // seconds, monotonic

  // `write` gets the terminal's bytes (unused without a terminal).
  ConsoleProgress(bool terminal, Writer write, Clock clock);
  // Ends a progress line still on the terminal.
  ~ConsoleProgress() override;

  // A display on standard error (a terminal or not, as it is) that the
  // update screen reports to while the returned handle lives.
  static std::shared_ptr<ConsoleProgress> Install();
  // The installed display's ClearLine, if any: for other output to stderr.
  static void ClearInstalledLine();

  // Takes the progress line off the terminal so other output starts on a
  // clean line; the next progress redraws it.
  void ClearLine();

  void OnOpen() override;
  void OnClose() override;
  void OnTip(const std::string& text) override;
  void OnProgress(const LoadingProgress& progress) override;
  void OnAlert(const std::string& title, const std::string& content) override;

  // The text of a progress line (without the speed when `bytesPerSecond` < 0).
  static std::string LineText(const LoadingProgress& p, double bytesPerSecond);

 private:
  void Message(const std::string& text);
  void Draw(const std::string& line, bool final);
  void StartPhase(const LoadingProgress& p, double now);
  // Under the lock; returns a line to log once the lock is released.
  std::string EndPhase();

  bool terminal_;
  Writer write_;
  Clock clock_;
  bool lineShown_ = false;    // terminal: the progress line is on screen
  std::string line_;          // the latest line (drawn or not)
  std::string drawn_;         // terminal: the line last drawn
  std::string loggedLine_;    // log: the line last logged in this phase
  std::string finishedKey_;   // the last finished phase's line, without speed
  double lastDraw_ = -1;
  bool phaseActive_ = false;
  LoadingProgress::Kind kind_ = LoadingProgress::Kind::Plain;
  int loggedStep_ = 0;        // 10 % steps already logged in this phase
  bool endLogged_ = false;
  double phaseStart_ = 0;
  std::int64_t phaseStartBytes_ = 0;
};

}  // namespace Quor::HotUpdate
