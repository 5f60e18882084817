#include "mvvm/ChildFinder.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelChildFinder) {
  using Oskrel::ChildFinder;
  Class<ChildFinder>("Oskrel.ChildFinder")
      .Field("Type", &ChildFinder::Type)
      .Field("Children", &ChildFinder::Children)
      .Method("Find", &ChildFinder::Find);
}
