#include "core/LuaBehaviour.h"
#include "core/ScriptAliveFlag.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelLuaBehaviour) {
  using Oskrel::LuaBehaviour;
  using platform::lua::LuaTable;
  using BindField = LuaBehaviour::ComponentBindField;
  Class<BindField>("Oskrel.LuaBehaviour.ComponentBindField")
      .Constructor<>()
      .Field("Component", &BindField::Component)
      .Field("Type", &BindField::Type)
      .Field("Name", &BindField::Name);
  Class<LuaBehaviour>("Oskrel.LuaBehaviour")
      .Field("Script", &LuaBehaviour::Script)
      .Field("ComponentBindList", &LuaBehaviour::ComponentBindList)
      .Field("Args", &LuaBehaviour::Args)
      .Property("ScriptInstance", [](LuaBehaviour& b) { return b.ScriptInstance(); })
      .Property("IsActive", &LuaBehaviour::IsActive)
      .Method("Collect", [](LuaBehaviour& b) { return b.Collect(); })
      .Method("Collect", [](LuaBehaviour& b, const LuaTable& view) { b.Collect(view); })
      .Method("RegisterCallback",
              [](LuaBehaviour& b, const std::string& name, LuaBehaviour::Action cb) {
                auto alive = Quor::ScriptAliveFlag(cb);
                b.RegisterCallback(name, std::move(cb), std::move(alive));
              })
      .Method("RemoveCallback", &LuaBehaviour::RemoveCallback)
      .Method("RemoveAllCallback", &LuaBehaviour::RemoveAllCallback);
}
