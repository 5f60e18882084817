#pragma once
// Shaders by name. Nothing is compiled: a shader is an identity that
// materials point to. The project's shaders live outside the host, so a
// lookup finds only what the game (or a test) made available.

#include <memory>
#include <string>

#include "platform/Object.h"

namespace platform {

class Shader : public Object {
  QUOR_OBJECT(platform::Shader, "Engine.Shader", Object)
 public:
  explicit Shader(std::string name) : Object(std::move(name)) {}

  // Null (no log) when no shader of that name is available.
  static std::shared_ptr<Shader> Find(const std::string& name);
  // A stable integer per property name, the same for every shader; names
  // round-trip through PropertyName (empty for an unknown id).
  static int PropertyToID(const std::string& name);
  static std::string PropertyName(int id);
  // Makes a shader available under its name (replacing one of that name).
  static std::shared_ptr<Shader> Install(const std::string& name);
  static void Uninstall(const std::string& name);
  static void UninstallAll();
};

}  // namespace platform
