#pragma once
// A loaded scene: its name, path and root objects in sibling order.

#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace platform {

class GameObject;

class Scene : public Object {
  QUOR_OBJECT(platform::Scene, "Engine.Scene", Object)
 public:
  Scene(std::string name, std::string path, int handle)
      : Object(std::move(name)), path_(std::move(path)), handle_(handle) {}

  const std::string& name() const { return Name(); }
  const std::string& path() const { return path_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  std::vector<std::shared_ptr<GameObject>> GetRootGameObjects() const;
  const std::vector<GameObject*>& Roots() const { return roots_; }

 private:
  friend class SceneManager;
  friend class Transform;
  friend class GameObject;
  friend class Runtime;
  std::string path_;
  int handle_;
  bool loaded_ = true;
  std::vector<GameObject*> roots_;
};

}  // namespace platform
