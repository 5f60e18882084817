#pragma once
// An on-screen log console: while enabled it is the engine log's single
// handler and keeps every message, optionally capped; a draggable window
// lists them coloured by type, neighbouring repeats optionally hidden. The
// toggle key flips it, shaking the device opens it; it is drawn only while
// visible.
//
// Messages come as the log writes them: payloads that must stay secret are
// redacted where their line is written, before they reach any handler.

#include <deque>
#include <string>
#include <thread>

#include "platform/ComponentRegistry.h"
#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MonoBehaviour.h"

class LogGUI : public platform::MonoBehaviour {
  QUOR_OBJECT(LogGUI, "LogGUI", platform::MonoBehaviour)
 public:
  struct Log {
    std::string message;
    std::string stackTrace;  // kept, not shown
    platform::LogType type = platform::LogType::Log;
  };

  static constexpr const char* windowTitle = "Console";
  static constexpr int windowId = 123456;
  static constexpr int margin = 20;

  LogGUI();

  platform::KeyCode toggleKey = platform::KeyCode::BackQuote;
  bool shakeToOpen = true;
  // Against x² + y² + z² of the device acceleration.
  float shakeAcceleration = 3;
  bool restrictLogCount = false;
  int maxLogs = 1000;

  std::deque<Log> logs;
  platform::Vector2 scrollPosition{0, 0};
  bool visible = false;
  bool collapse = false;
  platform::Rect titleBarRect{0, 0, 10000, 20};
  platform::Rect windowRect;

  static platform::Color ColorOf(platform::LogType type);

  // Appends, then trims the oldest entries to maxLogs when capped.
  void HandleLog(const std::string& message, const std::string& stackTrace, platform::LogType type);
  void OnGUI();

  static void Describe(platform::TypeBuilder<LogGUI>& b);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void DrawConsoleWindow(int id);
  void DrawLogsList();
  void DrawToolbar();

  platform::GuiHook gui_;
  bool hooked_ = false;  // the log handler is ours
};
