#include "platform/lua/LuaBind.h"
#include "uikit/LongTouch.h"

QUOR_LUA_BINDING(OskrelLongTouch) {
  using Oskrel::LongTouch;
  using Data = std::optional<platform::lua::LuaValue>;  // the event data is not needed
  Class<LongTouch>("Oskrel.LongTouch")
      .Field("HoldTime", &LongTouch::HoldTime)
      .Field("Interval", &LongTouch::Interval)
      .Field("EnableOneTouch", &LongTouch::EnableOneTouch)
      .Event("OnTouch", &LongTouch::OnTouch)
      .Method("OnPointerDown", [](LongTouch& t, Data) { t.Press(); })
      .Method("OnPointerUp", [](LongTouch& t, Data) { t.Release(); })
      .Method("OnPointerExit", [](LongTouch& t, Data) { t.Release(); });
}
