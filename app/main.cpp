// quor: the host executable.
#include <CLI/CLI.hpp>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "Host.h"

namespace {

// CLI11's own number checks print the double range bound in full.
const CLI::Validator kPositive(
    [](std::string& text) -> std::string {
      char* end = nullptr;
      double v = std::strtod(text.c_str(), &end);
      if (!text.empty() && *end == '\0' && std::isfinite(v) && v > 0) return {};
      return "must be a number greater than 0, not " + text;
    },
    "POSITIVE");

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Quor host: runs a Lua game headless"};
  app.require_subcommand(1);
  Quor::App::HostOptions opt;
  std::string mode = "editor";
  std::string stage, persistent, language;

  auto* run = app.add_subcommand("run", "Run a game folder");
  run->add_option("GAME_DIR", opt.gameDir, "Game folder (package, built-in resources, Lua sources)")->required();
  run->add_option("--frames", opt.frames, "Frames to run (0: until the scripts quit)")->check(CLI::Range(0, INT_MAX));
  run->add_option("--fps", opt.frameRate, "Frame rate of the simulated clock")->check(kPositive);
  run->add_option("--dt", opt.fixedDelta, "Fixed delta per frame in seconds (overrides --fps)")
      ->check(kPositive);
  run->add_flag("--real-time", opt.realTime, "Pace frames by the wall clock");
  run->add_option("--timeout", opt.timeout, "Wall-clock seconds the run may take; past them it ends with exit code 3")
      ->check(kPositive);
  run->add_option("--mode", mode, "editor: Lua sources from the game folder; device: from its bundles")
      ->check(CLI::IsMember({"editor", "device"}));
  run->add_option("--stage", stage, "Stage to run as (Local, Develop, Release)");
  run->add_option("--persistent", persistent, "Persistent data folder (default: under the user's data folder)");
  run->add_option("--language", language, "Device language, by engine name (English, Japanese, ...) or number");

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);  // --help
  } catch (const CLI::ParseError& e) {
    // Every argument error is exit code 2 with one line.
    std::string what = e.what();
    std::fprintf(stderr, "quor: %s (see quor run --help)\n", what.substr(0, what.find('\n')).c_str());
    return 2;
  }

  opt.mode = mode == "device" ? Quor::App::HostMode::Device : Quor::App::HostMode::Editor;
  if (!stage.empty()) opt.stage = stage;
  if (!persistent.empty()) opt.persistentRoot = persistent;
  if (!language.empty()) opt.language = language;

  auto result = Quor::App::RunHost(opt);
  if (!result.error.empty()) std::fprintf(stderr, "quor: %s\n", result.error.c_str());
  std::fprintf(stderr, "quor: %d frame(s) run\n", result.framesRun);
  return result.exitCode;
}
