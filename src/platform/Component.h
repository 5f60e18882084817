#pragma once
// Base of everything attached to a scene object. A component lives on one
// object for its whole life; it holds its object weakly so that dropping a
// destroyed object never waits on a stray component handle.

#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace platform {

class GameObject;
class Transform;
class CloneMap;
class Runtime;

class Component : public Object {
  QUOR_OBJECT(platform::Component, "Engine.Component", Object)
 public:
  Component();
  ~Component() override;

  // The object this component is attached to; null before attachment and
  // after the object was freed.
  std::shared_ptr<GameObject> gameObject() const { return gameObject_.lock(); }
  std::shared_ptr<Transform> transform() const;
  // Raw access for the runtime's hot paths; valid while not destroyed.
  GameObject* Owner() const { return owner_; }

  void SetName(std::string name) override;  // renames the object, as the engine does
  std::string LogPath() const override;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  std::shared_ptr<T> GetComponent() const;
  template <class T>
  std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::shared_ptr<T> GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<std::shared_ptr<T>> GetComponents() const;

  // Clone hook of Instantiate: copy state from `original` into this fresh
  // component. References into the cloned subtree go through `map`, so the
  // copy points at the copy. Fields registered with the component registry
  // are copied before this runs.
  virtual void CopyFrom(const Component& original, const CloneMap& map);

 private:
  friend class GameObject;
  friend class Runtime;
  std::weak_ptr<GameObject> gameObject_;
  GameObject* owner_ = nullptr;
};

}  // namespace platform
