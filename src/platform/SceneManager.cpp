#include "platform/SceneManager.h"

#include <algorithm>

#include "platform/AssetBundle.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneDocument.h"
#include "platform/Transform.h"

namespace platform {

SceneManager::SceneManager(Runtime& rt) : rt_(rt) {
  kept_ = std::make_shared<Scene>("DontDestroyOnLoad", "", -1);
  active_ = std::make_shared<Scene>("Untitled", "", nextHandle_++);
  scenes_.push_back(active_);
}

SceneManager::~SceneManager() = default;

bool SceneManager::AddBuiltInScene(std::string name, const nlohmann::json& description) {
  if (name.empty()) {
    Debug::LogError("AddBuiltInScene: the scene name is empty");
    return false;
  }
  std::string err = SceneDocument::Validate(description, false);
  if (!err.empty()) {
    Debug::LogError("Scene '" + name + "' is malformed: " + err);
    return false;
  }
  builtIn_[std::move(name)] = description;
  return true;
}

bool SceneManager::AddBuiltInScene(std::string name, std::string_view jsonText) {
  nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded()) {
    Debug::LogError("Scene '" + name + "' is malformed: not valid JSON");
    return false;
  }
  return AddBuiltInScene(std::move(name), doc);
}

bool SceneManager::HasBuiltInScene(std::string_view name) const { return builtIn_.find(name) != builtIn_.end(); }

void SceneManager::SetAsyncLoadFrames(int frames) { asyncFrames_ = std::max(1, frames); }

const nlohmann::json* SceneManager::Description(std::string_view name, bool log) {
  if (name.empty()) {
    if (log) Debug::LogError("Cannot load a scene: the scene name is empty");
    return nullptr;
  }
  const nlohmann::json* doc = nullptr;
  if (auto it = builtIn_.find(name); it != builtIn_.end()) doc = &it->second;
  if (!doc) doc = FromLoadedBundle(name, log);
  if (!doc) {
    if (log)
      Debug::LogError("Scene '" + std::string(name) +
                      "' couldn't be loaded because it has not been added to the built-in scene list");
    return nullptr;
  }
  std::string err = SceneDocument::Validate(*doc, true);
  if (!err.empty()) {
    if (log) Debug::LogError("Scene '" + std::string(name) + "' is malformed: " + err);
    return nullptr;
  }
  return doc;
}

const nlohmann::json* SceneManager::FromLoadedBundle(std::string_view path, bool log) {
  for (const auto& b : AssetBundle::GetAllLoadedAssetBundles()) {
    if (IsNull(b) || !b->isStreamedSceneAssetBundle()) continue;
    auto payload = b->GetScenePayload(path);
    if (!payload) continue;
    nlohmann::json doc = nlohmann::json::parse(*payload, nullptr, false);
    if (doc.is_discarded()) {
      if (log) Debug::LogError("Scene '" + std::string(path) + "' is malformed: not valid JSON");
      return nullptr;
    }
    auto& slot = bundleScenes_[std::string(path)];
    slot = std::move(doc);
    return &slot;
  }
  return nullptr;
}

std::string SceneManager::SceneNameOf(std::string_view pathOrName) {
  auto slash = pathOrName.find_last_of('/');
  if (slash != std::string_view::npos) pathOrName.remove_prefix(slash + 1);
  auto dot = pathOrName.find('.');
  if (dot != std::string_view::npos) pathOrName = pathOrName.substr(0, dot);
  return std::string(pathOrName);
}

std::shared_ptr<Scene> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  const nlohmann::json* doc = Description(name, true);
  if (!doc) return nullptr;
  return LoadNow(std::string(name), *doc, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  if (!Description(name, true)) return nullptr;
  auto op = std::make_shared<SceneLoadOperation>(std::string(name), mode, asyncFrames_);
  pending_.push_back(op);
  return op;
}

void SceneManager::AdvancePendingLoads() {
  if (pending_.empty()) return;
  auto batch = pending_;
  for (auto& op : batch) {
    if (--op->framesLeft_ > 0) {
      op->SetProgress(0.9f * static_cast<float>(op->frames_ - op->framesLeft_) / static_cast<float>(op->frames_));
      continue;
    }
    pending_.erase(std::remove(pending_.begin(), pending_.end(), op), pending_.end());
    const nlohmann::json* doc = Description(op->name_, true);
    if (doc) op->scene_ = LoadNow(op->name_, *doc, op->mode_);
    // Done either way, so a waiting routine is not held forever.
    op->Complete();
  }
}

std::shared_ptr<Scene> SceneManager::LoadNow(const std::string& pathOrName, const nlohmann::json& doc,
                                             LoadSceneMode mode) {
  rt_.RunStartHooks();
  // A scene of a bundle is named by its path's last part without extension.
  bool fromBundle = !builtIn_.count(pathOrName);
  std::string name = fromBundle ? SceneNameOf(pathOrName) : pathOrName;
  std::string path = fromBundle ? pathOrName
                     : doc.contains("path") && doc["path"].is_string() ? doc["path"].get<std::string>()
                                                                        : name;
  auto scene = std::make_shared<Scene>(name, std::move(path), nextHandle_++);
  if (mode == LoadSceneMode::Single) {
    auto old = std::move(scenes_);
    scenes_.clear();
    active_ = scene;
    scenes_.push_back(scene);
    for (auto& s : old) {
      // Taken out wholesale, so each destroy does not search the root list.
      auto roots = std::move(s->roots_);
      s->roots_.clear();
      for (GameObject* root : roots) {
        if (root->IsDestroyed()) continue;
        auto keep = static_cast<unsigned>(root->hideFlags()) & static_cast<unsigned>(HideFlags::DontSave);
        if (keep == static_cast<unsigned>(HideFlags::DontSave))
          MoveToKept(*root);
        else
          rt_.DestroyObjectNow(*root);
      }
      s->loaded_ = false;
      s->MarkDestroyed();
    }
  } else {
    scenes_.push_back(scene);
    if (!active_) active_ = scene;
  }
  // Copied: a bundle scene's parsed document may be replaced while its objects wake.
  nlohmann::json objects = doc.at("objects");
  if (fromBundle) bundleScenes_.erase(pathOrName);
  SceneDocument::Build(objects, scene.get());
  events_.push_back({name, mode});
  auto handlers = handlers_;
  for (auto& [id, fn] : handlers) {
    try {
      fn(*scene, mode);
    } catch (const std::exception& e) {
      Debug::LogError(e.what());
    }
  }
  return scene;
}

void SceneManager::UnloadAll() {
  auto old = std::move(scenes_);
  scenes_.clear();
  old.push_back(kept_);
  for (auto& s : old) {
    auto roots = std::move(s->roots_);
    s->roots_.clear();
    for (GameObject* root : roots)
      if (!root->IsDestroyed()) rt_.DestroyObjectNow(*root);
    s->loaded_ = false;
  }
}

bool SceneManager::SetActiveScene(const std::shared_ptr<Scene>& scene) {
  if (!scene || std::find(scenes_.begin(), scenes_.end(), scene) == scenes_.end()) {
    Debug::LogError("SetActiveScene: the scene is not loaded");
    return false;
  }
  active_ = scene;
  return true;
}

std::shared_ptr<Scene> SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s;
  return nullptr;
}

void SceneManager::MoveToKept(GameObject& go) {
  if (go.SceneRaw() == kept_.get()) return;
  Transform* t = go.TransformRaw();
  t->Detach();
  t->LinkUnder(nullptr, kept_.get());
}

int SceneManager::SubscribeSceneLoaded(LoadedHandler handler) {
  int id = nextHandler_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void SceneManager::UnsubscribeSceneLoaded(int id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
                  handlers_.end());
}

}  // namespace platform
