#include "resource/SceneLoader.h"

#include "resource/SceneManager.h"

namespace Quor::Resource::Scenes {

void SceneLoader::Start() { SceneManager::RunTargetLoad(*this); }

}  // namespace Quor::Resource::Scenes
