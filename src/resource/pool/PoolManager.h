#pragma once
// The pool groups by name, under one "PoolManager" object kept across scene
// loads. A group destroyed by the engine counts as gone.

#include <map>
#include <memory>
#include <string>

#include "platform/Transform.h"
#include "resource/pool/PoolGroup.h"

namespace Oskrel::Pool {

class PoolManager {
 public:
  // Created on first use.
  static std::shared_ptr<platform::Transform> Group();
  // Null when the name is taken.
  static std::shared_ptr<PoolGroup> CreateGroup(const std::string& groupName);
  static bool DestroyGroup(const std::string& groupName);
  // Groups stay registered until their objects go at the end of the frame.
  static void DestroyAll();
  // Throws std::out_of_range naming a missing group.
  static std::shared_ptr<PoolGroup> GetGroup(const std::string& groupName);
  static bool TryGetGroup(const std::string& groupName, std::shared_ptr<PoolGroup>& poolGroup);
  // Throws std::invalid_argument when the name is taken by a live group.
  static void Add(const std::shared_ptr<PoolGroup>& poolGroup);
  static void Remove(const std::shared_ptr<PoolGroup>& poolGroup);

 private:
  static std::map<std::string, std::shared_ptr<PoolGroup>>& Dict();
};

}  // namespace Oskrel::Pool
