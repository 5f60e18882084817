#pragma once
// Named scenes, the active scene, the built-in scene list and scene loads.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Routine.h"
#include "platform/Scene.h"

namespace platform {

class Runtime;
class GameObject;

enum class LoadSceneMode { Single, Additive };

// Completes after the manager's configured number of frames; progress
// climbs to 0.9 while waiting, as the engine reports it, then 1.
class SceneLoadOperation : public AsyncOperation {
 public:
  SceneLoadOperation(std::string name, LoadSceneMode mode, int frames)
      : name_(std::move(name)), mode_(mode), framesLeft_(frames), frames_(frames) {}
  const std::string& sceneName() const { return name_; }
  LoadSceneMode mode() const { return mode_; }
  std::shared_ptr<Scene> scene() const { return scene_; }

 private:
  friend class SceneManager;
  std::string name_;
  LoadSceneMode mode_;
  int framesLeft_;
  int frames_;
  std::shared_ptr<Scene> scene_;
};

class SceneManager {
 public:
  explicit SceneManager(Runtime& rt);
  ~SceneManager();

  // The built-in scene list. False (logged) when the description is not a
  // sound scene document.
  bool AddBuiltInScene(std::string name, const nlohmann::json& description);
  bool AddBuiltInScene(std::string name, std::string_view jsonText);
  bool HasBuiltInScene(std::string_view name) const;
  // Frames an asynchronous load takes (at least 1).
  void SetAsyncLoadFrames(int frames);

  // Null (logged) for an empty or unknown name or a document that no longer
  // validates against the registered types.
  // By bare name from the built-in list, or by scene path
  // ("Assets/.../Map1.scene") from a loaded scene bundle; a bundle scene is
  // named by the path's last part without extension.
  std::shared_ptr<Scene> LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);

  std::shared_ptr<Scene> GetActiveScene() const { return active_; }
  Scene* ActiveSceneRaw() const { return active_.get(); }
  bool SetActiveScene(const std::shared_ptr<Scene>& scene);
  // Loaded scenes, without the scene of objects kept across loads.
  const std::vector<std::shared_ptr<Scene>>& LoadedScenes() const { return scenes_; }
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  std::shared_ptr<Scene> GetSceneByName(std::string_view name) const;
  Scene& DontDestroyOnLoadScene() { return *kept_; }
  // Moves a root object into the scene of objects kept across loads.
  void MoveToKept(GameObject& go);

  using LoadedHandler = std::function<void(Scene&, LoadSceneMode)>;
  // Subscriptions made or dropped while the event fires count from the next one.
  int SubscribeSceneLoaded(LoadedHandler handler);
  void UnsubscribeSceneLoaded(int id);
  struct LoadedEvent {
    std::string name;
    LoadSceneMode mode;
  };
  const std::vector<LoadedEvent>& LoadedEvents() const { return events_; }

 private:
  friend class Runtime;
  void AdvancePendingLoads();
  std::shared_ptr<Scene> LoadNow(const std::string& name, const nlohmann::json& doc, LoadSceneMode mode);
  // Built-in scenes by name, then scene paths of loaded scene bundles.
  const nlohmann::json* Description(std::string_view name, bool log);
  const nlohmann::json* FromLoadedBundle(std::string_view path, bool log);
  void UnloadAll();

  Runtime& rt_;
  std::vector<std::shared_ptr<Scene>> scenes_;
  std::shared_ptr<Scene> active_;
  std::shared_ptr<Scene> kept_;
  static std::string SceneNameOf(std::string_view pathOrName);

  std::map<std::string, nlohmann::json, std::less<>> builtIn_;
  std::map<std::string, nlohmann::json, std::less<>> bundleScenes_;  // parsed while loading
  std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
  std::vector<std::pair<int, LoadedHandler>> handlers_;
  std::vector<LoadedEvent> events_;
  int asyncFrames_ = 1;
  int nextHandle_ = 1;
  int nextHandler_ = 1;
};

}  // namespace platform
