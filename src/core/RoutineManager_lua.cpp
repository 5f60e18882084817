#include "core/RoutineManager.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelRoutineManager) {
  using Oskrel::RoutineManager;
  using Handle = std::shared_ptr<platform::Coroutine>;
  Class<RoutineManager>("Oskrel.RoutineManager")
      .StaticProperty("Inst", [] { return RoutineManager::Inst(); })
      .StaticField("destroyed", &RoutineManager::destroyed)
      .Method("StartCoroutine",
              [](RoutineManager& m, std::shared_ptr<platform::IRoutine> r) { return m.StartCoroutine(std::move(r)); })
      .Method("StopCoroutine", [](RoutineManager& m, const Handle& h) { m.StopCoroutine(h); })
      .Method("StopAllCoroutines", [](RoutineManager& m) { m.StopAllCoroutines(); })
      .Method("Reset", &RoutineManager::Reset);
}
