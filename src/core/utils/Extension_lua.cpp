#include "core/utils/Extension.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(Extension) {
  using platform::Component;
  using platform::GameObject;
  using platform::Transform;
  // Scripts name a type by its full or simple name.
  Class<Extension>("Extension")
      .Static("RequireComponent",
              [](const std::shared_ptr<GameObject>& go, std::string_view type) {
                const auto* t = Extension::FindType(type);
                return t ? Extension::RequireComponent(go, *t) : nullptr;
              })
      .Static("RequireComponent",
              [](const std::shared_ptr<Component>& c, std::string_view type) {
                const auto* t = Extension::FindType(type);
                return t ? Extension::RequireComponent(c, *t) : nullptr;
              })
      .Static("IsNull",
              [](const platform::lua::LuaValue& v) {
                const auto* o = v.If<std::shared_ptr<platform::Object>>();
                return v.IsNil() || (o && Extension::IsNull(*o));
              })
      .Static("ScenePath", [](const std::shared_ptr<Transform>& t) { return Extension::ScenePath(t); })
      .Static("ScenePath", [](const std::shared_ptr<GameObject>& go) { return Extension::ScenePath(go); })
      .Static("ScenePath", [](const std::shared_ptr<Component>& c) { return Extension::ScenePath(c); });
}
