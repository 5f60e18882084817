#include "platform/Scene.h"

#include "platform/GameObject.h"

namespace platform {

std::vector<std::shared_ptr<GameObject>> Scene::GetRootGameObjects() const {
  std::vector<std::shared_ptr<GameObject>> out;
  out.reserve(roots_.size());
  for (GameObject* g : roots_)
    if (!g->IsDestroyed()) out.push_back(std::static_pointer_cast<GameObject>(g->shared_from_this()));
  return out;
}

}  // namespace platform
