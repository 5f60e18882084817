#pragma once
// The component singleton on which the scripts run their own routines, with
// the engine's routine start of a component.

#include "core/SingletonMono.h"

namespace Oskrel {

class RoutineManager : public SingletonMono<RoutineManager> {
  QUOR_OBJECT(Oskrel::RoutineManager, "Oskrel.RoutineManager", SingletonMono<RoutineManager>)
 public:
  // Stops every routine running on this component.
  void Reset();
};

}  // namespace Oskrel
