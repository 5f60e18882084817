#include "devtools/LogGUI.h"

#include <memory>

#include "platform/Runtime.h"
#include "platform/Screen.h"

using platform::GUI;
using platform::GUILayout;
using platform::LogType;

namespace {
const platform::GUIContent& ClearLabel() {
  static const platform::GUIContent c("Clear", "Clear the contents of the console.");
  return c;
}
const platform::GUIContent& CollapseLabel() {
  static const platform::GUIContent c("Collapse", "Hide repeated messages.");
  return c;
}
}  // namespace

LogGUI::LogGUI() {
  const int sw = platform::Screen::width(), sh = platform::Screen::height();
  windowRect = {20, 20, static_cast<float>(sw - 40), static_cast<float>(sh / 3 - 40)};
}

void LogGUI::Describe(platform::TypeBuilder<LogGUI>& b) {
  b.Field("toggleKey", &LogGUI::toggleKey)
      .Field("shakeToOpen", &LogGUI::shakeToOpen)
      .Field("shakeAcceleration", &LogGUI::shakeAcceleration)
      .Field("restrictLogCount", &LogGUI::restrictLogCount)
      .Field("maxLogs", &LogGUI::maxLogs);
}

platform::Color LogGUI::ColorOf(LogType type) {
  switch (type) {
    case LogType::Error:
    case LogType::Exception: return {1, 0, 0, 1};
    case LogType::Warning: return {1, 0.92156863f, 0.015686275f, 1};
    case LogType::Assert:
    case LogType::Log: break;
  }
  return {1, 1, 1, 1};
}

void LogGUI::OnEnable() {
  // The log may be written from any thread; the list is the main thread's,
  // so a message from elsewhere is handed over to the next frame.
  std::weak_ptr<LogGUI> self = std::static_pointer_cast<LogGUI>(shared_from_this());
  const std::thread::id main = std::this_thread::get_id();
  platform::Debug::SetLogHandler([self, main](const std::string& message, const std::string& stackTrace, LogType type) {
    auto deliver = [self, message, stackTrace, type] {
      auto console = self.lock();
      if (console && console->hooked_) console->HandleLog(message, stackTrace, type);
    };
    if (std::this_thread::get_id() == main)
      deliver();
    else
      platform::Runtime::Post(std::move(deliver));
  });
  hooked_ = true;
  gui_.Install([this] { OnGUI(); });
}

void LogGUI::OnDisable() {
  platform::Debug::SetLogHandler({});
  hooked_ = false;
  gui_.Remove();
}

void LogGUI::Update() {
  if (platform::Input::GetKeyDown(toggleKey)) visible = !visible;
  if (shakeToOpen) {
    const platform::Vector3 a = platform::Input::acceleration();
    if (a.x * a.x + a.y * a.y + a.z * a.z > shakeAcceleration) visible = true;
  }
}

void LogGUI::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
  logs.push_back({message, stackTrace, type});
  if (restrictLogCount) {
    const size_t keep = maxLogs > 0 ? static_cast<size_t>(maxLogs) : 0;
    while (logs.size() > keep) logs.pop_front();
  }
}

void LogGUI::OnGUI() {
  if (!visible) return;
  windowRect = GUI::Window(windowId, windowRect, [this](int id) { DrawConsoleWindow(id); }, windowTitle);
}

void LogGUI::DrawConsoleWindow(int) {
  DrawLogsList();
  DrawToolbar();
  GUI::DragWindow(titleBarRect);
}

void LogGUI::DrawLogsList() {
  scrollPosition = GUILayout::BeginScrollView(scrollPosition);
  // By index: a line logged while drawing is appended to the list.
  for (size_t i = 0; i < logs.size(); ++i) {
    if (collapse && i > 0 && logs[i].message == logs[i - 1].message) continue;
    GUI::SetContentColor(ColorOf(logs[i].type));
    GUILayout::Label(logs[i].message);
  }
  GUILayout::EndScrollView();
  GUI::SetContentColor({1, 1, 1, 1});
}

void LogGUI::DrawToolbar() {
  GUILayout::BeginHorizontal();
  if (GUILayout::Button(ClearLabel())) logs.clear();
  collapse = GUILayout::Toggle(collapse, CollapseLabel(), {GUILayout::ExpandWidth(false)});
  GUILayout::EndHorizontal();
}
