#pragma once
// Integer handles for scene objects used by the scripts. So far only the
// pool node that start-up hands over.

#include <memory>

#include "platform/Transform.h"

namespace Quor {

class SceneObjectDic {
 public:
  static void SetPoolNode(std::shared_ptr<platform::Transform> node) { PoolNodeRef() = std::move(node); }
  static std::shared_ptr<platform::Transform> PoolNode() { return PoolNodeRef(); }

 private:
  static std::shared_ptr<platform::Transform>& PoolNodeRef() {
    static std::shared_ptr<platform::Transform> node;
    return node;
  }
};

}  // namespace Quor
