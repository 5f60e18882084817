#include "Host.h"

#include "EditorAssets.h"
#include "RunGuard.h"

#include <algorithm>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/startup/Bootstrap.h"
#include "core/GateConfig.h"
#include "core/LuaModule.h"
#include "core/startup/Main.h"
#include "hotupdate/BypassCertificate.h"
#include "hotupdate/ConsoleProgress.h"
#include "hotupdate/HotUpdateLoading.h"
#include "platform/Application.h"
#include "platform/DeviceProfile.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "resource/ResourceManager.h"

namespace Quor::App {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefsFile = "PlayerPrefs.sqlite";

std::optional<int> SystemLanguageFrom(const std::string& text) {
  for (int i = 0; i < 44; ++i)
    if (text == platform::SystemLanguageName(i) || text == std::to_string(i)) return i;
  return std::nullopt;
}

// Where the editor-mode loader would find "Bootstrap"; empty when nowhere.
fs::path FindBootstrap(const fs::path& gameDir) {
  fs::path found;
  for (const auto& folder : LuaModule::luaFilePath()) {
    fs::path candidate = gameDir / folder / "Bootstrap.lua";
    if (platform::Files::FileExists(candidate)) found = candidate;
  }
  return found;
}

// Enter on a terminal: true once a line has been typed since the last call.
bool EnterPressed() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  bool entered = false;
  while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
    char buf[256];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) break;
    entered = entered || std::memchr(buf, '\n', static_cast<size_t>(n)) != nullptr;
  }
  return entered;
}

std::string FormatSeconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", s);
  return buf;
}

// Counts error lines while the game runs and echoes every line to stderr,
// as the player's log: a handler the game registers (an in-game console)
// sees the lines too and silences neither.
struct ErrorCounter {
  std::atomic<int> errors{0};
  void Install() {
    platform::Debug::SetPlayerLog([this](const std::string& m, const std::string& trace, platform::LogType t) {
      if (t == platform::LogType::Error || t == platform::LogType::Exception || t == platform::LogType::Assert)
        ++errors;
      HotUpdate::ConsoleProgress::ClearInstalledLine();  // keep a live progress line off log lines
      std::fprintf(stderr, "[%s] %s\n", platform::LogTypeName(t), m.c_str());
      if (!trace.empty()) std::fprintf(stderr, "%s\n", trace.c_str());
    });
  }
  ~ErrorCounter() { platform::Debug::SetPlayerLog(nullptr); }
};

// Settings live in memory until the game has started cleanly, so a failed
// start leaves nothing in the persistent root.
void PersistSettings(const fs::path& root) {
  auto rows = platform::PlayerPrefs::Rows();
  if (!platform::PlayerPrefs::Open(root / kPrefsFile)) return;
  for (const auto& r : rows) {
    switch (r.kind) {
      case platform::PlayerPrefs::Kind::Int: platform::PlayerPrefs::SetInt(r.key, std::stoi(r.value)); break;
      case platform::PlayerPrefs::Kind::Float: platform::PlayerPrefs::SetFloat(r.key, std::stof(r.value)); break;
      case platform::PlayerPrefs::Kind::String: platform::PlayerPrefs::SetString(r.key, r.value); break;
    }
  }
  platform::PlayerPrefs::Save();
}

}  // namespace

// Every "<name>.scene.json" under the folder joins the built-in list as <name>.
static void AddBuiltInScenes(platform::Runtime& runtime, const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().filename().string().ends_with(".scene.json")) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  constexpr std::string_view kExt = ".scene.json";
  for (const auto& f : files) {
    std::string name = f.filename().string();
    name.resize(name.size() - kExt.size());
    auto bytes = platform::Files::ReadAllBytes(f);
    if (!bytes) continue;
    runtime.Scenes().AddBuiltInScene(name, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  }
}

HostResult RunHost(const HostOptions& opt) {
  HostResult result;
  std::error_code ec;
  fs::path gameDir = fs::absolute(opt.gameDir, ec);
  if (!platform::Files::DirectoryExists(gameDir)) {
    result.exitCode = 2;
    result.error = "game folder not found: " + opt.gameDir.string();
    return result;
  }
  if (opt.mode == HostMode::Editor) {
    fs::path boot = FindBootstrap(gameDir);
    if (boot.empty()) {
      result.exitCode = 2;
      result.error = "no Lua module \"Bootstrap\" under the source roots of " + gameDir.string();
      return result;
    }
  }

  platform::DeviceProfile profile = platform::DeviceProfile::FromThisMachine(gameDir / "quor", "Quor");
  if (opt.mode == HostMode::Editor) {
    profile.platform = platform::RuntimePlatform::OSXEditor;
    profile.isEditorMode = true;
  }
  profile.dataPath = (gameDir / "Assets").string();  // the engine's data path: the project's Assets
  profile.streamingAssetsPath = (gameDir / "StreamingAssets").string();
  fs::path persistent = opt.persistentRoot ? fs::absolute(*opt.persistentRoot, ec) : fs::path(profile.persistentDataPath);
  profile.persistentDataPath = persistent.string();
  if (opt.language) {
    auto lang = SystemLanguageFrom(*opt.language);
    if (!lang) {
      result.exitCode = 2;
      result.error = "unknown language: " + *opt.language;
      return result;
    }
    profile.systemLanguage = *lang;
  }
  platform::ScopedDeviceProfile scopedProfile(profile);
  // Counts from the first line: opening the stored settings can log already.
  ErrorCounter errors;
  errors.Install();
  std::optional<RunGuard> guard;
  if (opt.timeout > 0) guard.emplace(opt.timeout);

  platform::Resources::SetRoot(gameDir / "Resources");
  Quor::HotUpdate::BypassCertificate::UseForHttpUtility();
  LuaModule::SetProjectRoot(gameDir);
  if (opt.mode == HostMode::Editor) InstallEditorAssets(gameDir);
  platform::PlayerPrefs::OpenInMemory();
  if (platform::Files::FileExists(persistent / kPrefsFile)) platform::PlayerPrefs::Open(persistent / kPrefsFile);
  bool persisted = platform::PlayerPrefs::DatabasePath() == persistent / kPrefsFile;

  // The Lua host's device path reads "Luac/" sources from the bundles.
  Resource::ResourceManager::InstallSources();
  if (opt.stage) GateConfig::SetStageSource([stage = *opt.stage] { return stage; });

  // The update screen's tips and progress on stderr while the run lasts.
  auto updateProgress = HotUpdate::ConsoleProgress::Install();

  platform::Runtime runtime;
  // Without bundles the scenes come from the game folder by name.
  if (opt.mode == HostMode::Editor) AddBuiltInScenes(runtime, gameDir / "Assets/BundleResources/Scenes");
  Bootstrap::Register();
  runtime.RunStartHooks();
  auto root = platform::GameObject::Create("Main");
  root->AddComponent<Main>();

  float dt = opt.fixedDelta > 0 ? opt.fixedDelta : 1.0f / (opt.frameRate > 0 ? opt.frameRate : 60.0f);
  bool started = false;
  bool launchFailed = false;
  std::string timedOut;
  // An alert waits for its button: Enter presses it on a terminal; with no
  // one to answer, the run ends on it.
  const bool answerable = ::isatty(STDIN_FILENO) == 1;
  std::string unanswered;
  auto frameStart = std::chrono::steady_clock::now();
  for (int frame = 0; opt.frames == 0 || frame < opt.frames; ++frame) {
    runtime.Tick(dt);
    ++result.framesRun;
    if (guard && guard->Expired()) {
      timedOut = "timed out after " + FormatSeconds(guard->Seconds()) + " s while running " +
                 (guard->Interrupted().empty() ? "frame " + std::to_string(frame + 1) : guard->Interrupted());
      break;
    }
    if (HotUpdate::HotUpdateLoading::AlertShown()) {
      if (!answerable) {
        unanswered = HotUpdate::HotUpdateLoading::Current().alert;
        break;
      }
      if (EnterPressed()) HotUpdate::HotUpdateLoading::PressAlertButton();
    }
    auto lua = LuaModule::Peek();
    if (!started && lua && lua->LuaEnv()) {
      // The frame that created the environment also ran "Bootstrap". Only
      // its failure stops the run; other error lines count at the end.
      if (!lua->BootstrapRan()) {
        launchFailed = true;
        break;
      }
      started = true;
      if (!persisted) PersistSettings(persistent);
      persisted = true;
      runtime.SetFocus(true);  // the window has focus once the game runs
    }
    if (platform::Application::QuitRequested()) break;
    if (opt.realTime) {
      frameStart += std::chrono::microseconds(static_cast<long long>(dt * 1e6));
      std::this_thread::sleep_until(frameStart);
    }
  }
  guard.reset();  // the quit frames below run unguarded
  if (started) {
    runtime.Quit();
    runtime.Tick(dt);  // the dispose routine waits for the end of a frame
  }
  platform::Debug::SetLogHandler(nullptr);
  GateConfig::SetSource({});
  UninstallEditorAssets();
  if (started) platform::PlayerPrefs::Save();
  platform::PlayerPrefs::Close();

  if (!timedOut.empty()) {
    result.exitCode = 3;
    result.error = timedOut;
  } else if (!unanswered.empty()) {
    result.exitCode = 1;
    result.error = unanswered;  // the last line before the frame count
  } else if (launchFailed || !started) {
    result.exitCode = 1;
    result.error = launchFailed ? "start-up failed: the Lua game did not launch"
                                : "the Lua game was not launched within the frames run";
  } else if (errors.errors > 0) {
    result.exitCode = 1;
    result.error = std::to_string(errors.errors) + " error(s) logged";
  }
  return result;
}

}  // namespace Quor::App
