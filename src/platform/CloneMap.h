#pragma once
// Original -> copy for one Instantiate call. References that point into the
// cloned subtree are remapped to the copy; anything else (assets, objects
// outside the subtree) keeps pointing at the original.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Object.h"

namespace platform {

class CloneMap {
 public:
  void Add(const Object* original, std::shared_ptr<Object> copy) { map_[original] = std::move(copy); }

  std::shared_ptr<Object> Find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }

  template <class U>
  std::shared_ptr<U> Map(const std::shared_ptr<U>& p) const {
    if (!p) return p;
    auto it = map_.find(static_cast<const Object*>(p.get()));
    if (it == map_.end()) return p;
    auto cast = std::dynamic_pointer_cast<U>(it->second);
    return cast ? cast : p;
  }

  template <class U>
  std::weak_ptr<U> Map(const std::weak_ptr<U>& p) const {
    return Map(p.lock());
  }

  template <class U>
  std::vector<std::shared_ptr<U>> Map(const std::vector<std::shared_ptr<U>>& v) const {
    std::vector<std::shared_ptr<U>> out;
    out.reserve(v.size());
    for (const auto& p : v) out.push_back(Map(p));
    return out;
  }

 private:
  std::unordered_map<const Object*, std::shared_ptr<Object>> map_;
};

}  // namespace platform
