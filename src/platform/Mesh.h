#pragma once
// Meshes as data (a vertex count and a name), the mesh filter that holds
// an object's mesh, and the skinned mesh renderer whose current pose can
// be baked into a mesh. Meshes count their creations and destructions so
// tests can check that effects release what they make.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "platform/Renderers.h"

namespace platform {

class Mesh : public Object {
  QUOR_OBJECT(platform::Mesh, "Engine.Mesh", Object)
 public:
  explicit Mesh(std::string name = "Mesh", int vertexCount = 0);
  int vertexCount = 0;

  // Process-wide, for leak checks.
  static uint64_t CreatedCount();
  static uint64_t DestroyedCount();

 protected:
  void OnMarkedDestroyed() override;
};

class MeshFilter : public Component {
  QUOR_OBJECT(platform::MeshFilter, "Engine.MeshFilter", Component)
 public:
  static void Describe(TypeBuilder<MeshFilter>& b);
  std::shared_ptr<Mesh> mesh;
};

class SkinnedMeshRenderer : public Renderer {
  QUOR_OBJECT(platform::SkinnedMeshRenderer, "Engine.SkinnedMeshRenderer", Renderer)
 public:
  static void Describe(TypeBuilder<SkinnedMeshRenderer>& b);
  std::shared_ptr<Mesh> sharedMesh;
  // A cheap bake: the target takes the shared mesh's vertex count.
  void BakeMesh(Mesh& target);
  int BakeCount() const { return bakes_; }

 private:
  int bakes_ = 0;
};

}  // namespace platform
