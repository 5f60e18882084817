#pragma once
// Stacks the host's UI camera over the camera on its object when created
// and sets the pipeline's runtime debug panel. It never creates the host's
// start-up object: without one (or without its UI camera) it warns and
// skips.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/Routine.h"

class AttachUICamera : public platform::MonoBehaviour {
  QUOR_OBJECT(AttachUICamera, "AttachUICamera", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<AttachUICamera>& b);
  ~AttachUICamera() override;
  bool enableRuntimeUI = false;

 protected:
  void Awake() override;

 private:
  static platform::Routine Attach(std::weak_ptr<AttachUICamera> self);
};
