#pragma once
// Runs a game folder on the headless runtime: the device profile, the roots,
// the start hook, the first scene with the start-up component, then frames.
//
// A game folder holds the application package: "Resources/" (built-in
// resources such as "Setting/EngineSetting"), "StreamingAssets/" (the packaged
// files and bundles) and, in editor mode, the Lua source roots under "Assets/".

#include <string>

#include "HostOptions.h"

namespace Quor::App {

struct HostResult {
  int exitCode = 0;
  int framesRun = 0;
  std::string error;  // why start-up failed, when it did
};

HostResult RunHost(const HostOptions& options);

}  // namespace Quor::App
