#pragma once
// Scene switches in two hops: first to the small scene "Loading", so the old
// scene is freed before the target's bundle is read, then, from the
// SceneLoader inside "Loading", to the target "Scenes/" + name. The manager
// copies the target load's progress every frame for the scripts, and turns
// IsFailed true when either hop could not start its scene load.

#include <memory>
#include <string>
#include <vector>

#include "core/SingletonMono.h"
#include "platform/ComponentRegistry.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"

namespace Quor::Resource::Scenes {

class SceneManager : public SingletonMono<SceneManager> {
  QUOR_OBJECT(Quor::Resource::Scenes::SceneManager, "Quor.Resource.Scenes.SceneManager", SingletonMono<SceneManager>)
 public:
  using Operation = std::shared_ptr<platform::AsyncOperation>;

  static constexpr const char* LoadingScenePath = "Scenes/Loading/Loading";
  static constexpr const char* LoadingSceneName = "Loading";
  static constexpr const char* ScenesFolder = "Scenes/";

  const Operation& CurOpration() const { return curOpration_; }
  void SetCurOpration(Operation op) { curOpration_ = std::move(op); }
  float Progress = 0;
  bool IsDone = false;
  std::string CurSceneName;
  float loadSt = 0;
  bool IsFailed() const { return isFailed_; }
  // A hop could not start its scene load.
  void MarkFailed() { isFailed_ = true; }

  // Starts the switch; returns CurOpration, still empty then.
  Operation Load(const std::string& sceneName);
  // What the "Loading" scene's SceneLoader does when it starts.
  void StartLoading();
  // Logs each loaded scene with the real time since the hop began.
  void SceneLoaded(platform::Scene& scene, platform::LoadSceneMode mode);

  // The target among a scene bundle's paths: the path naming exactly the
  // scene ("/" + name + "."), else the first containing name, else the first.
  static std::string PickScenePath(const std::vector<std::string>& paths, const std::string& name);
  // Runs the target load on the host component.
  static void RunTargetLoad(platform::MonoBehaviour& host);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static platform::Routine Switch(std::shared_ptr<SceneManager> self);
  static void Collect();

  Operation curOpration_;
  bool isFailed_ = false;
  int subscription_ = 0;
};

}  // namespace Quor::Resource::Scenes
