#include "core/RoutineManager.h"

namespace Oskrel {

void RoutineManager::Reset() { StopAllCoroutines(); }

}  // namespace Oskrel
