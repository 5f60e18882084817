#include "platform/lua/LuaBind.h"
#include "platform/ui/UIEvent.h"

namespace {
// Scripts add and remove listeners and may raise the event.
template <class E, class... A>
void BindEvent(const std::string& name) {
  platform::lua::Class<E>(name)
      .template Constructor<>()
      .Method("AddListener", [](E& e, typename E::Listener l) { e.AddListener(std::move(l)); })
      .Method("RemoveListener", [](E& e, const typename E::Listener& l) { e.RemoveListener(l); })
      .Method("RemoveAllListeners", [](E& e) { e.RemoveAllListeners(); })
      .Method("Invoke", [](E& e, A... args) { e.Invoke(args...); });
}
}  // namespace

// The serializable events components expose: argument-less (onScrollEnd and
// the like) and with one bool, float or int (a button's interactable
// changes, a slider's value).
QUOR_LUA_BINDING(EngineEventsEvent) {
  BindEvent<platform::UIEvent<>>("Engine.Events.Event");
  BindEvent<platform::UIEvent<bool>, bool>("Engine.Events.EventBool");
  BindEvent<platform::UIEvent<float>, float>("Engine.Events.EventFloat");
  BindEvent<platform::UIEvent<int>, int>("Engine.Events.EventInt");
}
