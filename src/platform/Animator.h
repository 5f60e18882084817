#pragma once
// Plays the states of a controller, one current state per layer, advancing
// on game time while enabled. A state's clip is looked up through the
// controller when it is read, so overriding a clip changes the state at once.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/RuntimeAnimatorController.h"
#include "platform/TimedHook.h"

namespace platform {

struct AnimatorStateInfo {
  std::string name;                   // empty: the layer plays nothing
  float normalizedTime = 0;           // 1 per clip length played; above 1 once past the end
  float length = 0;                   // the state's clip length
  std::shared_ptr<AnimationClip> clip;
  bool loop = false;
};

class Animator : public Behaviour {
  QUOR_OBJECT(platform::Animator, "Engine.Animator", Behaviour)
 public:
  static void Describe(TypeBuilder<Animator>& b);

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Each layer starts over in its default (first) state.
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);

  float speed = 1;

  int layerCount() const;
  bool HasState(int layer, std::string_view stateName) const;
  // Layer -1: the first layer that has the state. False (logged) when none has it.
  bool Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

  // One step of dt game seconds (the timed phase calls it while enabled).
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerState {
    int state = -1;
    float normalizedTime = 0;
  };
  const AnimatorStateDesc* StateDesc(int layer) const;
  void ResetLayers();

  std::shared_ptr<RuntimeAnimatorController> controller_;
  std::vector<LayerState> layers_;
  TimedHook hook_;
};

}  // namespace platform
