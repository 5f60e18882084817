#pragma once
// Fading afterimages behind a moving object with skinned meshes: while
// the object moves, every `interval` of game time each skinned mesh below
// it is baked and shown on a hidden object with a copy of its material on
// the ghost shader. Each afterimage fades and ends by itself.

#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class Shader;
class SkinnedMeshRenderer;
}  // namespace platform

class GhostShadow : public platform::MonoBehaviour {
  QUOR_OBJECT(GhostShadow, "GhostShadow", platform::MonoBehaviour)
 public:
  static constexpr const char* kGhostShader = "Shader Graphs/XrayGhost";
  static void Describe(platform::TypeBuilder<GhostShadow>& b);

  ~GhostShadow() override;

  platform::Color shadowColor{0, 0, 0, 0};
  float power = 2;
  float duration = 2;
  float interval = 0.1f;
  std::vector<std::shared_ptr<platform::SkinnedMeshRenderer>> meshRender;
  std::shared_ptr<platform::Shader> ghostShader;
  float lastTime = 0;
  platform::Vector3 lastPos{0};

 protected:
  void Start() override;
  void Update() override;

 private:
  void MakeAfterimage(const platform::SkinnedMeshRenderer& source, float now);
};
