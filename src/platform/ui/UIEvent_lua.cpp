#include "platform/lua/LuaBind.h"
#include "platform/ui/UIEvent.h"

// The argument-less serializable event components expose (onScrollEnd and
// the like): scripts add and remove listeners and may raise it.
QUOR_LUA_BINDING(EngineEventsEvent) {
  using E = platform::UIEvent<>;
  Class<E>("Engine.Events.Event")
      .Constructor<>()
      .Method("AddListener", [](E& e, E::Listener l) { e.AddListener(std::move(l)); })
      .Method("RemoveListener", [](E& e, const E::Listener& l) { e.RemoveListener(l); })
      .Method("RemoveAllListeners", [](E& e) { e.RemoveAllListeners(); })
      .Method("Invoke", [](E& e) { e.Invoke(); });
}
