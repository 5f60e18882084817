#pragma once
// Sits in the "Loading" scene; when that scene starts it loads the target
// scene's bundle and starts the target load for the scene manager.

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace Quor::Resource::Scenes {

class SceneLoader : public platform::MonoBehaviour {
  QUOR_OBJECT(Quor::Resource::Scenes::SceneLoader, "Quor.Resource.Scenes.SceneLoader", platform::MonoBehaviour)

 protected:
  void Start() override;
};

}  // namespace Quor::Resource::Scenes
