#pragma once
// Icon particles flown to a point: Play emits a batch at once, lets the
// system's own motion spread it for a real-time delay, then pulls every
// live particle toward the point with a speed that keeps growing. Arrivals
// die on the point; when none is left the system stops and its stopped
// message runs the callback. Everything runs on unscaled time.

#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Delegate.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"
#include "platform/ParticleSystem.h"

namespace platform {
class Coroutine;
class MaterialPropertyBlock;
class Renderer;
class Sprite;
class Texture;
class Transform;
}  // namespace platform

class ParticleTargetMove : public platform::MonoBehaviour {
  QUOR_OBJECT(ParticleTargetMove, "ParticleTargetMove", platform::MonoBehaviour)
 public:
  using Action = platform::Delegate<void()>;
  static void Describe(platform::TypeBuilder<ParticleTargetMove>& b);

  ~ParticleTargetMove() override;

  Action callback;
  std::shared_ptr<platform::ParticleSystem> par;
  std::vector<platform::Particle> arrPar;
  int arrCount = 0;
  std::shared_ptr<platform::Texture> texture;
  int count = 25;
  float speed = 0.1f;
  float delayTime = 1;
  float originEmissionRate = 0;
  bool isActive = false;
  std::shared_ptr<platform::Transform> target;
  float speedAdd = 0;
  float speedAddDelta = 2;
  bool oncePar = false;
  platform::Vector3 wPos{0};
  std::shared_ptr<platform::MaterialPropertyBlock> block;
  std::shared_ptr<platform::Renderer> particleRenderer;
  std::string textureName = "_BaseMap";

  void Play(platform::Vector3 targetPos) { Play(targetPos, count); }
  void Play(platform::Vector3 targetPos, int emitCount);
  // Toward the component's world position at the call; not followed.
  void Play(const std::shared_ptr<platform::Component>& targetTrans) { Play(targetTrans, count); }
  void Play(const std::shared_ptr<platform::Component>& targetTrans, int emitCount);
  void SetIcon(const std::shared_ptr<platform::Texture>& tex);
  void SetIcon(const std::shared_ptr<platform::Sprite>& sprite);
  void SetStopAction(Action action) { callback = std::move(action); }
  void Test();
  // The quadratic Bezier point of x and y (start p0, end p1, control c);
  // z is 0.
  platform::Vector3 bezierNext(platform::Vector3 p0, platform::Vector3 p1, platform::Vector3 c, float t) const;

  // One frame of the pull by `dt` seconds (Update passes the unscaled
  // frame time).
  void Pull(float dt);
  void OnParticleSystemStopped();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void EnsureBurst();
  static platform::Routine DelayRoutine(std::weak_ptr<ParticleTargetMove> self, float seconds);

  std::shared_ptr<platform::Coroutine> delay_;
  bool reported_ = false;  // a missing system is logged once
};
