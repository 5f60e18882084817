#pragma once
// One afterimage: fades its ghost material's "_alpha" and, after its
// duration of game time, destroys its object, its baked mesh and its
// material copy.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class MeshRenderer;
}  // namespace platform

class GhostItem : public platform::MonoBehaviour {
  QUOR_OBJECT(GhostItem, "GhostItem", platform::MonoBehaviour)
 public:
  ~GhostItem() override;

  float duration = 0;
  float deleteTime = 0;
  std::shared_ptr<platform::MeshRenderer> meshRenderer;

 protected:
  void Update() override;

 private:
  bool ended_ = false;
};
