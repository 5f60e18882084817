#pragma once
// Scrolls the main texture of one of its renderer's materials: the offset
// is game time times the speeds, a pure function of time.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class Material;
class Renderer;
}  // namespace platform

class UVscroll : public platform::MonoBehaviour {
  QUOR_OBJECT(UVscroll, "UVscroll", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<UVscroll>& b);
  ~UVscroll() override;

  int materialId = 0;
  float scrollSpeedX = 0.5f;
  float scrollSpeedY = 0.5f;
  std::shared_ptr<platform::Renderer> rend;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<platform::Material> material_;  // taken once, not per frame
  bool reported_ = false;
};
