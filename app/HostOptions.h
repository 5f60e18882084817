#pragma once
// What `quor run` was asked to do.

#include <filesystem>
#include <optional>
#include <string>

namespace Quor::App {

enum class HostMode { Editor, Device };

struct HostOptions {
  std::filesystem::path gameDir;
  HostMode mode = HostMode::Editor;
  int frames = 0;         // 0: until the scripts quit
  float fixedDelta = 0;   // > 0: every frame advances by this
  float frameRate = 60;   // used when fixedDelta is 0
  bool realTime = false;  // pace frames by the wall clock
  double timeout = 0;     // > 0: wall-clock seconds the run may take (exit code 3 past it)
  std::optional<std::string> stage;
  std::optional<std::filesystem::path> persistentRoot;
  std::optional<std::string> language;  // system language by engine name or number
};

}  // namespace Quor::App
