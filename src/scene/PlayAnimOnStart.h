#pragma once
// Plays its legacy animation's default clip when enabled and again when it
// starts (so twice on the first enable).

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class Animation;
}  // namespace platform

class PlayAnimOnStart : public platform::MonoBehaviour {
  QUOR_OBJECT(PlayAnimOnStart, "PlayAnimOnStart", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<PlayAnimOnStart>& b);
  ~PlayAnimOnStart() override;
  std::shared_ptr<platform::Animation> anim;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void PlayIt();
  bool reported_ = false;
};
