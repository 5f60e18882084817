#pragma once
// A link between two GVG points and its path; an empty `path` is taken
// from the object when the component is created.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "scene/HangPoint.h"

namespace platform {
class BezierPathComponent;
}

class HangPointGVGLink : public HangPoint {
  QUOR_OBJECT(HangPointGVGLink, "HangPointGVGLink", HangPoint)
 public:
  static void Describe(platform::TypeBuilder<HangPointGVGLink>& b);
  int st = 0;
  int ed = 0;
  std::shared_ptr<platform::BezierPathComponent> path;

 protected:
  void Awake() override;
};
