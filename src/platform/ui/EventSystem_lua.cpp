#include "platform/lua/LuaBind.h"
#include "platform/ui/EventSystem.h"

// Simulated pointer input, callable from test scripts at (x, y).
QUOR_LUA_BINDING(EngineEventSystem) {
  using platform::EventSystem;
  using platform::Vector2;
  Class<EventSystem>("Engine.EventSystems.EventSystem")
      .StaticProperty("current", [] { return EventSystem::current(); })
      .Method("Click", [](EventSystem& e, float x, float y) { e.Click(Vector2{x, y}); })
      .Method("PointerDown", [](EventSystem& e, float x, float y) { e.PointerDown(Vector2{x, y}); })
      .Method("PointerMove", [](EventSystem& e, float x, float y) { e.PointerMove(Vector2{x, y}); })
      .Method("PointerUp", [](EventSystem& e, float x, float y) { e.PointerUp(Vector2{x, y}); })
      .Method("IsPointerOverGameObject", &EventSystem::IsPointerOverGameObject);
}
