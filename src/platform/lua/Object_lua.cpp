// Members every engine object answers.
#include "platform/Object.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(EngineObject) {
  using platform::Object;
  Class<Object>("Engine.Object")
      .Property("name", [](const Object& o) { return o.Name(); }, [](Object& o, const std::string& n) { o.SetName(n); })
      .Method("GetInstanceID", &Object::GetInstanceID)
      .Static("IsNull", [](const std::shared_ptr<Object>& o) { return platform::IsNull(o); });
}
