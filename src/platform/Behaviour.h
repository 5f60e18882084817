#pragma once
// A component with an enabled flag and the engine's life-cycle hooks. The
// runtime calls the hooks; derived types override the ones they handle.

#include "platform/Component.h"

#include <memory>

namespace platform {

class Collider;
class Collider2D;

class Behaviour : public Component {
  QUOR_OBJECT(platform::Behaviour, "Engine.Behaviour", Component)
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Life-cycle state, for tests and the runtime.
  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions mark the type as not handling the phase, so the
  // runtime drops it from that phase's list after the first call.
  virtual void FixedUpdate() { Skip(kSkipFixed); }
  virtual void Update() { Skip(kSkipUpdate); }
  virtual void LateUpdate() { Skip(kSkipLate); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTransformParentChanged() {}
  // The object's UI rectangle changed size.
  virtual void OnRectTransformDimensionsChange() {}
  // Trigger contacts of a collider of this object, with the other collider
  // (sent by the physics step, to disabled behaviours too).
  virtual void OnTriggerEnter(const std::shared_ptr<Collider>&) {}
  virtual void OnTriggerExit(const std::shared_ptr<Collider>&) {}
  virtual void OnTriggerEnter2D(const std::shared_ptr<Collider2D>&) {}
  virtual void OnTriggerExit2D(const std::shared_ptr<Collider2D>&) {}

 private:
  friend class Runtime;
  friend class GameObject;
  friend class RectTransform;
  friend class Physics;
  friend class Physics2D;
  static constexpr unsigned char kSkipFixed = 1, kSkipUpdate = 2, kSkipLate = 4;
  void Skip(unsigned char bit) {
    skip_ |= bit;
    skipNoted_ = true;
  }
  static inline bool skipNoted_ = false;  // a phase list has entries to drop

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool lifeEnabled_ = false;   // OnEnable delivered, OnDisable not yet
  bool startQueued_ = false;
  bool dispatchable_ = false;  // enabled, awake and started: gets per-frame calls
  unsigned dispatchIndex_[3] = {0, 0, 0};  // its place in the runtime's phase lists
  unsigned char skip_ = 0;
};

}  // namespace platform
