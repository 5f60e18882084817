#pragma once
// Per-stage key/value configuration, read once from the local stage file and
// the configuration document ("Local", "Develop", "Release").

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class GateConfig {
 public:
  // Where the two texts come from. stage() raises when the stage file is
  // missing; config() gives nullopt (or an empty text) when there is none.
  struct Source {
    std::function<std::string()> stage;
    std::function<std::optional<std::string>()> config;
    std::function<bool()> isIos;
  };
  static void SetSource(Source source);
  // Replaces only where the stage comes from (the host's --stage).
  static void SetStageSource(std::function<std::string()> stage);

  static bool Approve;

  static bool IsLocal();
  static std::optional<std::string> GetValue(const std::string& key);
  static std::optional<std::string> GetStageValue(const std::string& stage, const std::string& key);
  // A string member as is, any other member as compact JSON, a missing one null.
  static std::optional<std::string> RawGet(const std::string& key);
  static std::string GetStage();

  // Tests: forget the loaded document and the stage.
  static void ResetForTests();

 private:
  static void EnsureLoaded();
  static std::string CurrentStage();
};
