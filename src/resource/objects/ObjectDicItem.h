#pragma once
// A registry of findable objects, filled while each item is enabled, with a
// range query in the x-y plane around an object.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/MonoBehaviour.h"
#include "platform/Transform.h"

namespace Quor {

class ObjectDicItem : public platform::MonoBehaviour {
  QUOR_OBJECT(Quor::ObjectDicItem, "Quor.ObjectDicItem", platform::MonoBehaviour)
 public:
  struct Entry {
    int id;
    std::shared_ptr<ObjectDicItem> item;
    // The item's object and transform, read on every query without going
    // through the item; valid while it is entered (a destroyed item leaves).
    const platform::GameObject* go;
    platform::Transform* transform;
  };

  // The handle of the last enabling.
  int id = 0;
  bool CanBeFound = true;
  // The next handle to give.
  static inline int inst_id = 1;
  // Enabled, findable items in ascending handle order: handles only grow, so
  // enabling appends and disabling erases in place.
  static inline std::vector<Entry> ItemDic;

  // The registered objects within `range` of the centre (this object when
  // none), optionally only those in front of it, filtered by tag; the
  // nearest `count` first when sorting. Non-finite input finds nothing.
  std::vector<std::shared_ptr<platform::Transform>> Find(float range, int count,
                                                         const std::shared_ptr<platform::Transform>& center,
                                                         bool is_forward, platform::Vector3 pos, bool sort,
                                                         const std::string& except_tag,
                                                         const std::string& include_tag);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Leave();
};

}  // namespace Quor
