#include "resource/SceneManager.h"

#include "core/EngineSetting.h"
#include "core/LuaModule.h"
#include "platform/AssetBundle.h"
#include "platform/Log.h"
#include "platform/ManagedHeap.h"
#include "platform/NumberFormat.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/lua/LuaEnv.h"
#include "resource/ResourceManager.h"

namespace Quor::Resource::Scenes {

namespace {

float SinceStart() { return static_cast<float>(platform::Time::realtimeSinceStartup()); }

platform::SceneManager& Engine() { return platform::Runtime::Current().Scenes(); }

std::string LastPart(const std::string& name) {
  auto slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The engine's single-mode load; a refusal (logged by the engine) marks the hop failed.
std::shared_ptr<platform::SceneLoadOperation> StartSceneLoad(SceneManager& mgr, const std::string& pathOrName) {
  auto op = Engine().LoadSceneAsync(pathOrName, platform::LoadSceneMode::Single);
  if (!op) mgr.MarkFailed();
  return op;
}

}  // namespace

void SceneManager::Awake() {
  std::weak_ptr<SceneManager> weak = std::static_pointer_cast<SceneManager>(shared_from_this());
  subscription_ = Engine().SubscribeSceneLoaded([weak](platform::Scene& scene, platform::LoadSceneMode mode) {
    if (auto self = weak.lock(); self && !self->IsDestroyed()) self->SceneLoaded(scene, mode);
  });
}

void SceneManager::OnDestroy() {
  if (subscription_) {
    if (auto* rt = platform::Runtime::CurrentOrNull()) rt->Scenes().UnsubscribeSceneLoaded(subscription_);
    subscription_ = 0;
  }
  SingletonMono<SceneManager>::OnDestroy();
}

void SceneManager::Update() {
  if (!curOpration_) return;
  Progress = curOpration_->Progress();
  IsDone = curOpration_->IsDone();
  if (IsDone) curOpration_.reset();
}

SceneManager::Operation SceneManager::Load(const std::string& sceneName) {
  Progress = 0;
  IsDone = false;
  isFailed_ = false;
  curOpration_.reset();
  CurSceneName = sceneName;
  StartCoroutine(Switch(std::static_pointer_cast<SceneManager>(shared_from_this())));
  return curOpration_;
}

void SceneManager::StartLoading() { RunTargetLoad(*this); }

void SceneManager::SceneLoaded(platform::Scene& scene, platform::LoadSceneMode) {
  platform::Debug::Log("场景加载成功! : " + scene.name() + ",耗时：" +
                       platform::NumberFormat::Shortest(SinceStart() - loadSt));
}

void SceneManager::Collect() {
  if (auto lua = LuaModule::Peek()) {
    if (auto env = lua->LuaEnv()) {
      env->FullGC();
      env->Tick();
    }
  }
  platform::ManagedHeap::Collect();
}

platform::Routine SceneManager::Switch(std::shared_ptr<SceneManager> self) {
  Collect();
  co_yield platform::WaitForFixedUpdate{};
  co_yield platform::WaitForFixedUpdate{};
  Collect();
  platform::ManagedHeap::WaitForPendingFinalizers();
  platform::Debug::Log(std::string("开始加载场景：") + LoadingScenePath);
  self->loadSt = SinceStart();
  if (EngineSetting::Inst()->UsedAssetBundle()) {
    auto bundle = ResourceManager::Load(LoadingScenePath, false);
    std::vector<std::string> paths;
    if (!platform::IsNull(bundle) && bundle->isStreamedSceneAssetBundle()) paths = bundle->GetAllScenePaths();
    if (!paths.empty()) {
      StartSceneLoad(*self, paths.front());
    } else {
      platform::Debug::LogError(std::string("Bundle 场景加载失败：") + LoadingScenePath);
      self->MarkFailed();
    }
  } else {
    StartSceneLoad(*self, LoadingSceneName);
  }
  co_yield nullptr;
}

std::string SceneManager::PickScenePath(const std::vector<std::string>& paths, const std::string& name) {
  if (paths.empty()) return "";
  // "Battle/Map1" must not pick ".../Battle/Map10.<ext>" listed before it.
  std::string exact = "/" + name + ".";
  for (const auto& p : paths)
    if (p.find(exact) != std::string::npos) return p;
  for (const auto& p : paths)
    if (p.find(name) != std::string::npos) return p;
  return paths.front();
}

void SceneManager::RunTargetLoad(platform::MonoBehaviour& host) {
  (void)host;
  platform::Resources::UnloadUnusedAssets();
  platform::ManagedHeap::Collect();
  auto mgr = SceneManager::Inst();
  std::string name = mgr->CurSceneName;
  std::string resPath = ScenesFolder + name;
  platform::Debug::Log("开始加载场景：" + resPath);
  if (!EngineSetting::Inst()->UsedAssetBundle()) {
    mgr->SetCurOpration(StartSceneLoad(*mgr, LastPart(name)));
    return;
  }
  std::weak_ptr<SceneManager> weak = mgr;
  ResourceManager::LoadAsync(resPath, [weak, name, resPath](std::shared_ptr<platform::AssetBundle> bundle) {
    auto self = weak.lock();
    if (!self || self->IsDestroyed()) return;
    std::string target;
    std::vector<std::string> paths;
    if (!platform::IsNull(bundle) && bundle->isStreamedSceneAssetBundle()) paths = bundle->GetAllScenePaths();
    if (!paths.empty()) {
      target = PickScenePath(paths, name);
    } else {
      platform::Debug::LogError("Bundle 场景加载失败：" + resPath);
      self->MarkFailed();
    }
    // An empty target is still asked for; the engine refuses it.
    self->SetCurOpration(StartSceneLoad(*self, target));
  });
}

}  // namespace Quor::Resource::Scenes
