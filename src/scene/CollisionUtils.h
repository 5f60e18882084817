#pragma once
// The collision bridge of actors and bullets: forwards 3D and 2D trigger
// contacts, a per-frame ray probe, a one-time ground contact and leaving
// the main camera's view to script functions.

#include <memory>
#include <vector>

#include "platform/Delegate.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"
#include "platform/Physics.h"

namespace platform {
class Collider;
class Collider2D;
class GameObject;
}  // namespace platform

namespace Quor {

class CollisionUtils : public platform::MonoBehaviour {
  QUOR_OBJECT(Quor::CollisionUtils, "Quor.CollisionUtils", platform::MonoBehaviour)
 public:
  using ColliderCall = platform::Delegate<void(std::shared_ptr<platform::Collider>)>;
  using Collider2DCall = platform::Delegate<void(std::shared_ptr<platform::Collider2D>)>;
  using EdgeCall = platform::Delegate<void(float, float)>;
  using Call = platform::Delegate<void()>;

  ColliderCall _onTriggerEnterFunc;
  ColliderCall _onTriggerExitFunc;
  Collider2DCall _onTriggerEnter2DFunc;
  Collider2DCall _onTriggerExit2DFunc;
  Call _onTriggerWallFunc;
  EdgeCall _onTriggerScreenEdgeFunc;
  std::shared_ptr<platform::GameObject> last_raycast_obj;
  std::shared_ptr<platform::GameObject> last_trigger_obj;
  bool op_raycast = false;
  platform::Vector3 raycast_dir{0};
  float distance = 0;
  int mask = 0;
  bool _inscreen = true;

  void SetTriggerEnterCall(ColliderCall f) { _onTriggerEnterFunc = std::move(f); }
  void SetTriggerExitCall(ColliderCall f) { _onTriggerExitFunc = std::move(f); }
  void SetTriggerEnter2DCall(Collider2DCall f) { _onTriggerEnter2DFunc = std::move(f); }
  void SetTriggerExit2DCall(Collider2DCall f) { _onTriggerExit2DFunc = std::move(f); }
  // Arms the one-time ground contact.
  void SetWallTrigger(Call f) { _onTriggerWallFunc = std::move(f); }
  void SetTriggerScreenEdgeCall(EdgeCall f);
  void OpenRayCast(int mask, float distance, platform::Vector3 dir);
  void CloseRayCast();

  // One frame's checks (ground, probe, screen edge); the per-frame update.
  void Tick();

 protected:
  void Update() override { Tick(); }
  void OnTriggerEnter(const std::shared_ptr<platform::Collider>& other) override;
  void OnTriggerExit(const std::shared_ptr<platform::Collider>& other) override;
  void OnTriggerEnter2D(const std::shared_ptr<platform::Collider2D>& other) override;
  void OnTriggerExit2D(const std::shared_ptr<platform::Collider2D>& other) override;

 private:
  std::vector<platform::RaycastHit> hits_;  // the probe's reused buffer
  bool cameraMissingLogged_ = false;
};

}  // namespace Quor
