#include "platform/ComponentRegistry.h"
#include "platform/lua/LuaBind.h"
#include "resource/SceneLoader.h"
#include "resource/SceneManager.h"

namespace {
// The "Loading" scene names its loader before any C++ code touches it.
[[maybe_unused]] const bool kRegistered =
    (platform::ComponentRegistry::Instance().Register<Quor::Resource::Scenes::SceneLoader>(),
     platform::ComponentRegistry::Instance().Register<Quor::Resource::Scenes::SceneManager>(), true);
}

QUOR_LUA_BINDING(QuorResourceScenesSceneManager) {
  using Quor::Resource::Scenes::SceneManager;
  Class<SceneManager>("Quor.Resource.Scenes.SceneManager")
      .StaticProperty("Inst", [] { return SceneManager::Inst(); })
      .Property("CurOpration", &SceneManager::CurOpration)
      .Field("Progress", &SceneManager::Progress)
      .Field("IsDone", &SceneManager::IsDone)
      .Field("CurSceneName", &SceneManager::CurSceneName)
      .Field("loadSt", &SceneManager::loadSt)
      .Property("IsFailed", &SceneManager::IsFailed)
      .Method("Load", &SceneManager::Load)
      .Method("StartLoading", &SceneManager::StartLoading);
}
