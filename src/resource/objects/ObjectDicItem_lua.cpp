#include "platform/lua/LuaBind.h"
#include "resource/objects/ObjectDicItem.h"

QUOR_LUA_BINDING(QuorObjectDicItem) {
  using Quor::ObjectDicItem;
  using platform::lua::Class;
  using platform::lua::Defaults;
  Class<ObjectDicItem>("Quor.ObjectDicItem")
      .Field("id", &ObjectDicItem::id)
      .Field("CanBeFound", &ObjectDicItem::CanBeFound)
      .StaticField("inst_id", &ObjectDicItem::inst_id)
      .Method("Find", &ObjectDicItem::Find,
              Defaults(std::shared_ptr<platform::Transform>(), false, platform::Vector3(0), false, std::string(),
                       std::string()));
}
